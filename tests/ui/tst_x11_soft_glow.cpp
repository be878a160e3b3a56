// The soft glow looks like the RectangularGlow effect it stands in for: both drawn in one
// window with the same parameters, pixel for pixel. The control bar's backdrop, its shade and
// glass with two glows drawn once into one image, looks like those layers drawn one by one.
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <memory>

#include "find_item.h"

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

namespace {

// Two cells side by side over the program's background: the effect left, ours right.
const char *kScene = R"(
import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Veltrix

Window {
    id: root
    property real itemWidth
    property real itemHeight
    property real glow
    property real spreadValue
    property real corner
    property color glowColor
    readonly property int cell: Math.ceil(itemWidth + 2 * (glow + corner) + 20)
    width: 2 * cell
    height: Math.ceil(itemHeight + 2 * (glow + corner) + 20)
    color: "#0D0D1A"
    visible: true

    RectangularGlow {
        x: (root.cell - width) / 2
        y: (root.height - height) / 2
        width: root.itemWidth
        height: root.itemHeight
        glowRadius: root.glow
        spread: root.spreadValue
        cornerRadius: root.corner
        color: root.glowColor
    }
    SoftGlow {
        x: root.cell + (root.cell - width) / 2
        y: (root.height - height) / 2
        width: root.itemWidth
        height: root.itemHeight
        glowRadius: root.glow
        spread: root.spreadValue
        cornerRadius: root.corner
        color: root.glowColor
    }
}
)";

// The control bar's backdrop twice, with room round each for its glows: drawn layer by layer
// on the left, as one image on the right.
const char *kBackdropScene = R"(
import QtQuick
import QtQuick.Window
import Veltrix

Window {
    id: root
    readonly property int room: 80
    width: 2 * (600 + 2 * room)
    height: 152 + 2 * room
    color: "#808080"
    visible: true

    component Backdrop: ControlBarBackdrop {
        y: root.room
        width: 600
        height: 152
        panel: Qt.rect(18, 40, width - 36, height - 56)
    }
    Backdrop {
        objectName: "layerByLayer"
        x: root.room
    }
    Backdrop {
        x: root.width / 2 + root.room
    }
}
)";

// The two halves of a shot compared: the largest difference of a colour channel and where it
// is (in the left half), and how many pixels of the left half differ from its top-left corner.
struct Halves
{
    int worst = 0;
    QPoint where;
    qsizetype lit = 0;

    QString worstText() const { return u"%1 at %2,%3"_s.arg(worst).arg(where.x()).arg(where.y()); }
};

Halves compareHalves(const QImage &shot)
{
    const int half = shot.width() / 2;
    Halves halves;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < half; ++x) {
            const QRgb a = shot.pixel(x, y), b = shot.pixel(half + x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            if (d > halves.worst) {
                halves.worst = d;
                halves.where = {x, y};
            }
            if (a != shot.pixel(0, 0))
                ++halves.lit;
        }
    }
    return halves;
}

} // namespace

class SoftGlowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksLikeTheEffect_data()
    {
        QTest::addColumn<QList<double>>("item"); // width, height, glow radius, spread, corner
        QTest::addColumn<QString>("color");
        // The shapes of the control bar's shadow and accent glow, a pill button, a round icon
        // and a tooltip; opaque white shows every difference of the falloff at full scale.
        QTest::newRow("panel") << QList<double>{600, 96, 18, 0.1, 36} << u"white"_s;
        QTest::newRow("inner glow") << QList<double>{588, 84, 22, 0.15, 34} << u"white"_s;
        QTest::newRow("pill") << QList<double>{120, 48, 7, 0.1, 31} << u"white"_s;
        QTest::newRow("circle") << QList<double>{120, 120, 32, 0.25, 92} << u"white"_s;
        QTest::newRow("small box") << QList<double>{70, 24, 4, 0.1, 9} << u"white"_s;
        // A translucent colour: the same premultiplied blend as the effect.
        QTest::newRow("translucent accent")
            << QList<double>{300, 200, 24, 0.05, 40} << u"#66E94560"_s;
    }
    void looksLikeTheEffect()
    {
        QFETCH(QList<double>, item);
        QFETCH(QString, color);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({{u"itemWidth"_s, item[0]},
                                                   {u"itemHeight"_s, item[1]},
                                                   {u"glow"_s, item[2]},
                                                   {u"spreadValue"_s, item[3]},
                                                   {u"corner"_s, item[4]},
                                                   {u"glowColor"_s, QColor(color)}}));
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(!(shot = window->grabWindow()).isNull(), 20000);
        shot = shot.convertToFormat(QImage::Format_RGB32);
        const Halves halves = compareHalves(shot);
        // The effect drew something, and ours differs from it by rounding at most.
        QVERIFY(halves.lit > qsizetype(item[0] * item[1] / 2));
        QVERIFY2(halves.worst <= 2, qPrintable(halves.worstText()));
    }

    // The image reaches as far as the glows do: a glow cut at its edge, or a shade or glass out
    // of place, shows against the same layers drawn straight into the window.
    void controlBarBackdropLooksLikeItsLayers()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(kBackdropScene, QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        QQuickItem *layerByLayer = findItem(window->contentItem(), u"layerByLayer"_s);
        QVERIFY(layerByLayer);
        QQuickItem *image = findItem(layerByLayer, u"controlBarBackdropImage"_s);
        QVERIFY(image);
        auto *layer = image->property("layer").value<QObject *>();
        QVERIFY(layer);
        QVERIFY(layer->setProperty("enabled", false));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(!(shot = window->grabWindow()).isNull(), 20000);
        shot = shot.convertToFormat(QImage::Format_RGB32);
        // Something is drawn round the bar: the glows reach past it.
        QVERIFY(shot.pixel(shot.width() / 4, 80 + 152 + 20) != shot.pixel(0, 0));
        const Halves halves = compareHalves(shot);
        QVERIFY2(halves.worst <= 3, qPrintable(halves.worstText()));
    }
};

QTEST_MAIN(SoftGlowTest)
#include "tst_x11_soft_glow.moc"
