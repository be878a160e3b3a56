import QtQuick

// Records the calls that the control bar makes on the playback service.
QtObject {
    property int playPauseCalls: 0
    property var seeks: []

    function playPause() {
        playPauseCalls += 1;
    }
    function seekRelative(seconds: int) {
        seeks = seeks.concat([seconds]);
    }
}
