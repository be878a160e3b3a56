/*
 * Binds one language, fixed at construction, to the string tables.
 */
#include "l10n/app_localizations.h"

#include "l10n/string_table.h"

// m_languageCode must stay declared first, since the other two are computed from it.
AppLocalizations::AppLocalizations(const QString &languageCode, QObject *parent)
    : QObject(parent), m_languageCode(l10n::canonicalLanguage(languageCode)),
      m_tableCode(l10n::resolve(m_languageCode)), m_rtl(l10n::isRtl(m_languageCode))
{}

QString AppLocalizations::t(const QString &key) const
{
    return l10n::lookup(m_tableCode, key);
}
