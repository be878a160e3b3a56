/*
 * Holds the interface language, the splash state and the initial file for QML. A language switch
 * replaces the localization object at once, while Qt's own catalogues load on a worker thread and
 * are installed later on the UI thread, provided the language is still current. The splash ends
 * when both its timer has fired and the screen has been reported, in either order.
 */
#include "app/veltrix_app.h"

#include "l10n/app_localizations.h"
#include "l10n/string_table.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcToolkitTranslations, "veltrix.l10n.toolkit")

namespace {
// The QPointer clears itself when the root is destroyed, so instance() then returns null instead
// of a dangling pointer.
QPointer<VeltrixApp> &current()
{
    static QPointer<VeltrixApp> app;
    return app;
}
// Kept outside the object, so the file can be set whether or not a root exists.
QString &initialFileValue()
{
    static QString file;
    return file;
}
constexpr std::chrono::milliseconds kSplashMs(1500);

// Qt's catalogues for its widgets and platform texts (dialog buttons) and for its Qt Quick
// parts (the file dialog's labels).
const QStringList &toolkitCatalogues()
{
    static const QStringList names = {u"qt"_s, u"qtdeclarative"_s};
    return names;
}
} // namespace

VeltrixApp::VeltrixApp(QObject *parent, std::chrono::milliseconds startedAgo)
    : QObject(parent), m_l10n(new AppLocalizations(QStringLiteral("en"), this))
{
    current() = this;
    // A start 400 ms ago leaves 1100 ms; one older than 1500 ms gives 0, which still fires from
    // the event loop and not inside the constructor.
    QTimer::singleShot(std::max(kSplashMs - startedAgo, std::chrono::milliseconds(0)), this,
                       &VeltrixApp::splashTimeUp);
}

// Defined here because destroying the translators' unique_ptrs needs the complete QTranslator,
// which the header only declares.
VeltrixApp::~VeltrixApp() = default;

VeltrixApp *VeltrixApp::instance()
{
    return current();
}

VeltrixApp *VeltrixApp::create(QQmlEngine *engine, QJSEngine *)
{
    // The program's root; views shown without one (tests, the gallery) get one that ends with
    // their engine.
    auto *app = current() ? current().data() : new VeltrixApp(engine);
    // The engine would otherwise delete the singleton it got from here, though the root may belong
    // to C++ code, as the one on main()'s stack does.
    QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    return app;
}

void VeltrixApp::setInitialFile(const QString &file)
{
    initialFileValue() = file;
}

QString VeltrixApp::initialFile() const
{
    return initialFileValue();
}

QString VeltrixApp::languageCode() const
{
    return m_l10n->languageCode();
}

bool VeltrixApp::rtl() const
{
    return m_l10n->isRtl();
}

void VeltrixApp::setLocale(const QString &languageCode)
{
    // The old object outlives the signal, so bindings can move to the new one before it is
    // deleted.
    AppLocalizations *old = m_l10n;
    m_l10n = new AppLocalizations(languageCode, this);
    Q_EMIT localeChanged();
    old->deleteLater();
    // The task is not awaited: it runs up to its first suspension, and dropping the handle does
    // not cancel it.
    loadToolkitTranslations(l10n::resolve(languageCode));
}

// The code is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<> VeltrixApp::loadToolkitTranslations(QString languageCode)
{
    QPointer<VeltrixApp> self(this);
    std::vector<std::unique_ptr<QTranslator>> translators;
    // English is the toolkit's own language; the others are read off the UI thread.
    if (languageCode != u"en") {
        // Read before the worker starts, so that the lambda does not touch this object, which may
        // be gone by then.
        QThread *uiThread = thread();
        auto loading = QtConcurrent::run([languageCode, uiThread] {
            const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
            std::vector<QTranslator *> loaded;
            for (const QString &catalogue : toolkitCatalogues()) {
                auto *translator = new QTranslator;
                if (translator->load(catalogue + u'_' + languageCode, folder)) {
                    // A QObject can only be pushed to another thread from the one it lives in, so
                    // the worker must do this itself.
                    translator->moveToThread(uiThread);
                    loaded.push_back(translator);
                } else {
                    qCWarning(lcToolkitTranslations) << "no" << catalogue << "translations for"
                                                     << languageCode << "in" << folder;
                    delete translator;
                }
            }
            return loaded;
        });
        // Resumes on the UI thread. Meanwhile the root may have been destroyed or the language
        // switched, hence the check before installing.
        const std::vector<QTranslator *> loaded = co_await loading;
        for (QTranslator *translator : loaded)
            translators.emplace_back(translator);
    }
    // A later switch wins; this one's translators go with it.
    if (!self || !m_l10n || l10n::resolve(m_l10n->languageCode()) != languageCode)
        co_return;
    installToolkitTranslations(languageCode, std::move(translators));
}

void VeltrixApp::installToolkitTranslations(const QString &languageCode,
                                            std::vector<std::unique_ptr<QTranslator>> translators)
{
    // Going from English to English changes nothing, so no retranslation is made.
    if (languageCode == m_toolkitLanguage && translators.empty() && m_toolkitTranslators.empty())
        return;
    // The old translators are taken out of the application before the assignment below destroys
    // them.
    for (const std::unique_ptr<QTranslator> &old : m_toolkitTranslators)
        QCoreApplication::removeTranslator(old.get());
    m_toolkitTranslators = std::move(translators);
    for (const std::unique_ptr<QTranslator> &translator : m_toolkitTranslators)
        QCoreApplication::installTranslator(translator.get());
    // Set even when no catalogue was found, so it names the language last applied.
    m_toolkitLanguage = languageCode;
    // Texts bound with qsTr() in Qt's own QML (the file dialog) are read again.
    if (QQmlEngine *engine = Platform::qmlEngine())
        engine->retranslate();
    Q_EMIT toolkitLanguageChanged();
}

void VeltrixApp::screenMade()
{
    m_screenMade = true;
    endSplashWhenDue();
}

void VeltrixApp::splashTimeUp()
{
    m_splashTimeUp = true;
    endSplashWhenDue();
}

void VeltrixApp::endSplashWhenDue()
{
    // Both events call this and the later one passes; clearing m_showSplash keeps the signal from
    // being sent twice.
    if (!m_showSplash || !m_splashTimeUp || !m_screenMade)
        return;
    m_showSplash = false;
    Q_EMIT showSplashChanged();
}
