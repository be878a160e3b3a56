#include "app/veltrix_app.h"

#include "l10n/app_localizations.h"

#include <QQmlEngine>
#include <QTimer>

namespace {
QPointer<VeltrixApp> &current()
{
    static QPointer<VeltrixApp> app;
    return app;
}
QString &initialFileValue()
{
    static QString file;
    return file;
}
constexpr int kSplashMs = 1500;
} // namespace

VeltrixApp::VeltrixApp(QObject *parent)
    : QObject(parent), m_l10n(new AppLocalizations(QStringLiteral("en"), this))
{
    current() = this;
    QTimer::singleShot(kSplashMs, this, &VeltrixApp::endSplash);
}

VeltrixApp::~VeltrixApp() = default;

VeltrixApp *VeltrixApp::instance()
{
    return current();
}

VeltrixApp *VeltrixApp::create(QQmlEngine *engine, QJSEngine *)
{
    auto *app = current() ? current().data() : new VeltrixApp;
    QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    Q_UNUSED(engine);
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
    AppLocalizations *old = m_l10n;
    m_l10n = new AppLocalizations(languageCode, this);
    Q_EMIT localeChanged();
    old->deleteLater();
}

void VeltrixApp::endSplash()
{
    if (!m_showSplash)
        return;
    m_showSplash = false;
    Q_EMIT showSplashChanged();
}
