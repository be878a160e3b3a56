// The program's file pickers as the user meets them: Qt's own dialog (this platform has no
// native one) opened through the platform facility, listing a real folder.
#include "core/video_files.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The dialogs draw inside the main window: their objects hang off its items.
QObject *findInWindow(QQuickWindow *window, const char *className)
{
    // The list serves as a stack, so the visual tree is walked depth first, starting with the last
    // child. The first match is returned, or null when nothing matches yet, which lets callers
    // poll.
    QList<QQuickItem *> items{window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        // An item's QObject parent can be something other than its visual parent, such as a popup
        // that is not an item itself. Searching that owner and its QObject children also reaches
        // non-visual objects like the folder model.
        for (QObject *owner : {static_cast<QObject *>(item), item->parent()}) {
            if (!owner)
                continue;
            if (owner->inherits(className))
                return owner;
            const auto children = owner->findChildren<QObject *>();
            for (QObject *child : children) {
                if (child->inherits(className))
                    return child;
            }
        }
        items.append(item->childItems());
    }
    return nullptr;
}

// The model is used through its property and its invokable method by name, so the test needs no
// header for its class.
QStringList listedNames(QObject *folderModel)
{
    QStringList names;
    const int count = folderModel->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QVariant name;
        QMetaObject::invokeMethod(folderModel, "get", Q_RETURN_ARG(QVariant, name), Q_ARG(int, i),
                                  Q_ARG(QString, u"fileName"_s));
        names.append(name.toString());
    }
    // Sorting makes the result independent of the model's own order. It compares character codes,
    // so upper case comes first: IMG_1.MOV stands before film.webm.
    names.sort();
    return names;
}

} // namespace

class FileDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nWindow { width: 900; height: 700; visible: true }",
                          QUrl());
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        Platform::setQmlEngine(&m_engine);
        Platform::setMainWindow(m_window.get());
    }

    // Withdraws the pointers while the window and the engine still exist; both are members and die
    // only with the test object.
    void cleanupTestCase()
    {
        Platform::setMainWindow(nullptr);
        Platform::setQmlEngine(nullptr);
    }

    // Cameras write upper-case extensions; the video picker lists them with the others, and
    // nothing that is not a video.
    void theVideoPickerListsExtensionsInAnyCase()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Four of the six names are videos. The last one, mkv, is spelled like an extension but
        // has no dot, so it must stay out of the list just as notes.txt does.
        for (const QString &name : {u"CLIP.MP4"_s, u"IMG_1.MOV"_s, u"holiday.Mkv"_s, u"film.webm"_s,
                                    u"notes.txt"_s, u"mkv"_s}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The request names no folder, so the temporary one is made the working directory for the
        // call and the previous one is restored straight after.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // The task is kept, not awaited here: it finishes only once the dialog is answered, which
        // happens at the end of this test.
        auto picked = Platform::dialogs()->openFile(u"Open File"_s, core::videoNameFilters());
        QDir::setCurrent(before);

        QObject *model = nullptr;
        // The assignment sits inside the polled condition, so each try searches again until the
        // dialog has built its model.
        QTRY_VERIFY_WITH_TIMEOUT(
            (model = findInWindow(m_window.get(), "QQuickFolderListModel")) != nullptr, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            listedNames(model),
            (QStringList{u"CLIP.MP4"_s, u"IMG_1.MOV"_s, u"film.webm"_s, u"holiday.Mkv"_s}), 10000);

        // Cancelled: no file.
        QObject *dialog = findInWindow(m_window.get(), "QQuickFileDialogImpl");
        QVERIFY(dialog);
        QMetaObject::invokeMethod(dialog, "reject");
        QCOMPARE(QCoro::waitFor(std::move(picked)), QString());
    }

private:
    // Declared before the window so that it is destroyed after it: the window's QML objects need
    // their engine.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

QTEST_MAIN(FileDialogsTest)
#include "tst_file_dialogs.moc"
