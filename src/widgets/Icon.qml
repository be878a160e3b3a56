import QtQuick
import QtQuick.Controls.impl as Impl
import Veltrix

// One Material Symbols Rounded icon from the program's resources, tinted with one colour.
Item {
    id: icon

    // File name under assets/icons without ".svg", e.g. "play_arrow" or "lock-fill".
    property string name
    property color color: Theme.text
    property int size: 24
    property bool mirror: false

    implicitWidth: size
    implicitHeight: size

    Impl.IconImage {
        anchors.fill: parent
        // Drawn at the size shown: the files are vectors.
        sourceSize.width: icon.size
        sourceSize.height: icon.size
        source: icon.name.length > 0 ? "qrc:/Veltrix/assets/icons/" + icon.name + ".svg" : ""
        color: icon.color
        mirror: icon.mirror
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
