#pragma once

// Reading QML sources in checks that scan the views: comments blanked out, with their length
// and line breaks kept so that positions still name the right line.

#include <QString>

enum class QmlStrings
{
    Keep,
    Blank
};

// The source without its comments; string literals stay (Keep) or are blanked too (Blank), so
// that a "//" in an address is never taken for a comment and braces in a text do not count.
inline QString qmlWithoutComments(const QString &source, QmlStrings strings)
{
    QString out = source;
    qsizetype i = 0;
    while (i < out.size()) {
        const QChar c = out.at(i);
        if (c == u'/' && i + 1 < out.size() && out.at(i + 1) == u'/') {
            while (i < out.size() && out.at(i) != u'\n')
                out[i++] = u' ';
        } else if (c == u'/' && i + 1 < out.size() && out.at(i + 1) == u'*') {
            while (i < out.size() &&
                   !(out.at(i) == u'*' && i + 1 < out.size() && out.at(i + 1) == u'/')) {
                if (out.at(i) != u'\n')
                    out[i] = u' ';
                ++i;
            }
            for (int k = 0; k < 2 && i < out.size(); ++k)
                out[i++] = u' ';
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            const bool blank = strings == QmlStrings::Blank;
            if (blank)
                out[i] = u' ';
            ++i;
            while (i < out.size() && out.at(i) != c && (blank || out.at(i) != u'\n')) {
                const qsizetype step = out.at(i) == u'\\' && i + 1 < out.size() ? 2 : 1;
                for (qsizetype k = 0; k < step; ++k, ++i) {
                    if (blank)
                        out[i] = u' ';
                }
            }
            if (i < out.size()) {
                if (blank)
                    out[i] = u' ';
                ++i;
            }
        } else {
            ++i;
        }
    }
    return out;
}
