/*
 * Prepares name filters for a file dialog: bare patterns are joined into one labelled entry, and
 * on request each entry has the letters of its patterns turned into two-letter sets.
 */
#include "core/name_filters.h"

#include <algorithm>

namespace core {

QString anyCaseNameFilter(const QString &filter)
{
    qsizetype start = 0;
    qsizetype end = filter.size();
    const qsizetype open = filter.lastIndexOf(u'(');
    // The last "(" counts, so a label may hold parentheses of its own: in "Clips (new) (*.ts)"
    // only "*.ts" is rewritten.
    if (open >= 0 && filter.endsWith(u')')) {
        start = open + 1;
        end = filter.size() - 1;
    }
    QString out = filter.left(start);
    bool inSet = false;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = filter.at(i);
        if (c == u'[')
            inSet = true;
        else if (c == u']')
            inSet = false;
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        // Characters without case, such as "*", "." and digits, have equal lower and upper forms
        // and are copied as they are.
        if (inSet || lower == upper) {
            out.append(c);
        } else {
            out.append(u'[');
            out.append(lower);
            out.append(upper);
            out.append(u']');
        }
    }
    out.append(QStringView(filter).mid(end));
    return out;
}

QStringList dialogNameFilters(const QStringList &nameFilters, bool anyCase)
{
    // A single entry with a "(" leaves the whole list unjoined.
    const bool labelled = std::any_of(nameFilters.cbegin(), nameFilters.cend(),
                                      [](const QString &entry) { return entry.contains(u'('); });
    QStringList filters = nameFilters;
    if (!labelled && !nameFilters.isEmpty())
        filters = QStringList{QStringLiteral("Video (") + nameFilters.join(u' ') + u')'};
    if (anyCase) {
        for (QString &filter : filters)
            filter = anyCaseNameFilter(filter);
    }
    return filters;
}

} // namespace core
