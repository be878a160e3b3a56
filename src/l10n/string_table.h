#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The program's built-in texts in its three interface languages, and how a language code is
// matched against them. Pure data; Qt Core only.
namespace l10n {

// "en", "ar", "tr": the interface languages, in menu order. English is the fallback.
const QStringList &supportedLanguages();

// The language part of a locale code in its current form: lower case, without script or
// region, deprecated ISO 639 codes replaced as QLocale does ("iw" -> "he", "in" -> "id").
// A code QLocale does not know is returned lower-cased as it is.
QString canonicalLanguage(QStringView code);

// The supported language that serves a locale code: its language if supported, else "en".
QString resolve(QStringView localeCode);

// True exactly for Arabic, the one right-to-left interface language.
bool isRtl(QStringView languageCode);

// The text of key in the language; else the English text; else the key itself.
QString lookup(QStringView languageCode, QStringView key);

// The keys of a language's table in table order; empty for an unsupported language.
QStringList keys(QStringView languageCode);

} // namespace l10n
