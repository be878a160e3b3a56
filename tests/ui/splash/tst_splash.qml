import QtQuick
import QtTest
import Veltrix
import "../../support/qml"

ViewTestCase {
    id: testCase
    name: "SplashScreen"
    width: 1600
    height: 1000

    Component {
        id: splashComponent
        SplashScreen {}
    }

    // The picture stands at its own size (640 px) and shrinks only to keep 48 px clear of
    // every edge of the page.
    function test_logoSize_data() {
        return [
            { tag: "large page", w: 1600, h: 1000, side: 640 },
            { tag: "exactly enough room", w: 736, h: 736, side: 640 },
            { tag: "default window", w: 1100, h: 680, side: 584 },
            { tag: "narrow page", w: 400, h: 900, side: 304 },
            { tag: "smallest window", w: 400, h: 280, side: 184 }
        ];
    }
    function test_logoSize(data) {
        const splash = createTemporaryObject(splashComponent, testCase,
                                             { width: data.w, height: data.h });
        verify(splash);
        const logo = findNamed(splash, "splashLogo");
        verify(logo);
        tryCompare(logo, "status", Image.Ready);
        compare(logo.paintedWidth, data.side);
        compare(logo.paintedHeight, data.side);
        // Centred on the page.
        const centre = centreIn(logo, splash);
        compare(centre.x, data.w / 2);
        compare(centre.y, data.h / 2);
    }
}
