/*
 * Reads and writes a JSON object that maps names to pairs of whole numbers, keeping the entries in
 * order. Reading is all or nothing: Reader moves one cursor, m_pos, through the text, and a step
 * that meets something unexpected returns nullopt, which passes up through its callers until
 * parseResumePositions turns it into an empty result. A failed step does not move the cursor back,
 * so a Reader serves for a single pass. Writing appends to one string and escapes what the file
 * could not hold as it is.
 */
#include "core/resume_positions.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace core {
namespace {

// A strict reader for exactly the shape this text may have. Anything it does not accept is
// either not JSON or a JSON value whose map reads as empty, so it never has to read further.
class Reader
{
public:
    explicit Reader(QStringView text) : m_text(text) {}

    std::optional<ResumeEntries> object()
    {
        ResumeEntries entries;
        // Maps a name to its place in entries, so a repeat is found without searching the list:
        // {"a":[1,2],"b":[3,4],"a":[5,6]} gives a with 5 and 6, then b with 3 and 4.
        QHash<QString, qsizetype> indexOf;
        skipSpace();
        if (!take(u'{'))
            return std::nullopt;
        skipSpace();
        // The empty object is settled before the loop because each round demands a name. For the
        // same reason a comma before the closing brace fails the whole text.
        if (!take(u'}')) {
            for (;;) {
                skipSpace();
                std::optional<QString> name = string();
                if (!name)
                    return std::nullopt;
                skipSpace();
                if (!take(u':'))
                    return std::nullopt;
                skipSpace();
                std::optional<std::pair<qint64, qint64>> value = numberArray();
                if (!value)
                    return std::nullopt;
                // A repeated name keeps its first place and takes the last value.
                const auto found = indexOf.constFind(*name);
                if (found != indexOf.cend()) {
                    entries[*found].second = *value;
                } else {
                    indexOf.insert(*name, entries.size());
                    entries.append({*name, *value});
                }
                skipSpace();
                if (take(u'}'))
                    break;
                if (!take(u','))
                    return std::nullopt;
            }
        }
        skipSpace();
        if (m_pos != m_text.size())
            return std::nullopt;
        return entries;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    char16_t peek() const { return atEnd() ? u'\0' : m_text[m_pos].unicode(); }

    // Moves on only when the character matches, so callers can probe for an optional one and carry
    // on if it is absent.
    bool take(char16_t c)
    {
        if (atEnd() || peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    void skipSpace()
    {
        while (!atEnd()) {
            const char16_t c = peek();
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                return;
            ++m_pos;
        }
    }

    static int hexDigit(char16_t c)
    {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    }

    std::optional<QString> string()
    {
        if (!take(u'"'))
            return std::nullopt;
        QString out;
        for (;;) {
            if (atEnd())
                return std::nullopt;
            const char16_t c = m_text[m_pos++].unicode();
            if (c == u'"')
                return out;
            // JSON wants control characters escaped, so a raw line break inside a string fails the
            // text.
            if (c < 0x20)
                return std::nullopt;
            if (c != u'\\') {
                out.append(QChar(c));
                continue;
            }
            if (atEnd())
                return std::nullopt;
            switch (m_text[m_pos++].unicode()) {
            case u'"':
                out.append(u'"');
                break;
            case u'\\':
                out.append(u'\\');
                break;
            case u'/':
                out.append(u'/');
                break;
            case u'b':
                out.append(u'\b');
                break;
            case u'f':
                out.append(u'\f');
                break;
            case u'n':
                out.append(u'\n');
                break;
            case u'r':
                out.append(u'\r');
                break;
            case u't':
                out.append(u'\t');
                break;
            case u'u': {
                // Checked up front because the loop below indexes four units without testing for
                // the end.
                if (m_text.size() - m_pos < 4)
                    return std::nullopt;
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int d = hexDigit(m_text[m_pos++].unicode());
                    if (d < 0)
                        return std::nullopt;
                    code = code * 16 + d;
                }
                // Each escape adds one UTF-16 unit, surrogates included. The two halves of an
                // escaped pair thus end up side by side, and a lone surrogate written by
                // appendQuoted comes back unchanged.
                out.append(QChar(char16_t(code)));
                break;
            }
            default:
                return std::nullopt;
            }
        }
    }

    static qint64 truncated(double value)
    {
        // Converting a double outside the range of qint64 is undefined, so such values, infinities
        // included, are clamped first. The literal rounds to one more than the largest qint64,
        // which is why the test is >= and not >.
        constexpr double limit = 9223372036854775807.0; // 2^63
        if (value >= limit)
            return std::numeric_limits<qint64>::max();
        if (value <= -limit)
            return std::numeric_limits<qint64>::min();
        return qint64(std::trunc(value));
    }

    // JSON's number grammar, checked here because from_chars accepts more (inf, hex, "1.").
    std::optional<qint64> number()
    {
        const qsizetype start = m_pos;
        take(u'-');
        auto digits = [this] {
            const qsizetype from = m_pos;
            while (!atEnd() && peek() >= u'0' && peek() <= u'9')
                ++m_pos;
            return m_pos - from;
        };
        // After a leading zero no further digits are taken: "012" stops at the "1", and
        // numberArray then fails because it finds neither "," nor "]".
        if (take(u'0')) {
            // no leading zeros
        } else if (digits() == 0) {
            return std::nullopt;
        }
        if (take(u'.') && digits() == 0)
            return std::nullopt;
        bool negativeExponent = false;
        if (take(u'e') || take(u'E')) {
            negativeExponent = take(u'-');
            if (!negativeExponent)
                take(u'+');
            if (digits() == 0)
                return std::nullopt;
        }
        // The span holds only the ASCII characters accepted above, so nothing is lost in Latin-1.
        const QByteArray latin1 = m_text.sliced(start, m_pos - start).toLatin1();
        double value = 0;
        const auto [end, error] =
            std::from_chars(latin1.constData(), latin1.constData() + latin1.size(), value);
        // from_chars reports this same error for 1e999 and 1e-999 and leaves value untouched. A
        // negative exponent is read as 0, otherwise the result is an infinity with the number's
        // sign, which truncated() clamps.
        if (error == std::errc::result_out_of_range) {
            const bool negative = latin1.startsWith('-');
            value = negativeExponent ? 0.0
                                     : (negative ? -std::numeric_limits<double>::infinity()
                                                 : std::numeric_limits<double>::infinity());
        } else if (error != std::errc() || end != latin1.constData() + latin1.size()) {
            return std::nullopt;
        }
        return truncated(value);
    }

    std::optional<std::pair<qint64, qint64>> numberArray()
    {
        if (!take(u'['))
            return std::nullopt;
        // Absent values stay 0, so [] gives 0 and 0, and [7] gives 7 and 0. Values after the
        // second must still be valid numbers but are dropped.
        qint64 values[2] = {0, 0};
        int count = 0;
        skipSpace();
        if (take(u']'))
            return std::pair{values[0], values[1]};
        for (;;) {
            skipSpace();
            const std::optional<qint64> value = number();
            if (!value)
                return std::nullopt;
            if (count < 2)
                values[count] = *value;
            ++count;
            skipSpace();
            if (take(u']'))
                return std::pair{values[0], values[1]};
            if (!take(u','))
                return std::nullopt;
        }
    }

    // Only a view: the text must outlive the Reader.
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Copies the text in whole runs and breaks a run only at a unit that needs an escape. For a"b the
// quote at index 1 flushes "a", its escape follows, and the append after the loop adds "b".
void appendQuoted(QString &out, const QString &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    auto escapeUnit = [&out](char16_t c) {
        const char16_t escaped[] = {u'\\',
                                    u'u',
                                    char16_t(hex[(c >> 12) & 0xf]),
                                    char16_t(hex[(c >> 8) & 0xf]),
                                    char16_t(hex[(c >> 4) & 0xf]),
                                    char16_t(hex[c & 0xf])};
        out.append(QStringView(escaped, 6));
    };
    out.append(u'"');
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype run = 0; // start of the characters not yet appended, which need no escape
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        const bool plain = c >= 0x20 && c != u'"' && c != u'\\' && !QChar::isSurrogate(c);
        if (plain)
            continue;
        // A complete pair stays in the current run. Stepping over its low half keeps that from
        // being taken for a lone surrogate in the next round.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(data[i + 1])) {
            ++i;
            continue;
        }
        out.append(QStringView(data + run, i - run));
        run = i + 1;
        switch (c) {
        case u'"':
            out.append(u"\\\"");
            break;
        case u'\\':
            out.append(u"\\\\");
            break;
        case u'\n':
            out.append(u"\\n");
            break;
        case u'\r':
            out.append(u"\\r");
            break;
        case u'\t':
            out.append(u"\\t");
            break;
        // Other control characters, and lone surrogates (possible in Windows file names),
        // which the UTF-8 file could not hold unescaped.
        default:
            escapeUnit(c);
            break;
        }
    }
    out.append(QStringView(data + run, n - run));
    out.append(u'"');
}

} // namespace

ResumeEntries parseResumePositions(QStringView text)
{
    // Empty and unreadable text give the same result, so a caller cannot tell them apart from an
    // empty object.
    if (text.isEmpty())
        return {};
    return Reader(text).object().value_or(ResumeEntries{});
}

QString encodeResumePositions(const ResumeEntries &entries)
{
    QString out;
    // Starts with the two braces. The 48 per entry covers quotes, punctuation and two numbers of
    // up to 20 characters, 47 in all; a path with many escapes may need more, and the string then
    // grows.
    qsizetype size = 2;
    for (const auto &entry : entries)
        size += entry.first.size() + 48;
    out.reserve(size);
    out.append(u'{');
    bool first = true;
    for (const auto &[path, progress] : entries) {
        if (!first)
            out.append(u',');
        first = false;
        appendQuoted(out, path);
        out.append(u":[");
        out.append(QString::number(progress.first));
        out.append(u',');
        out.append(QString::number(progress.second));
        out.append(u']');
    }
    out.append(u'}');
    return out;
}

} // namespace core
