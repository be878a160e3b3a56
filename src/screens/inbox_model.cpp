/*
 * Serves a flat list of announcements to views and turns a new list into row changes instead of a
 * reset. setAnnouncements compares entries by id and edits m_items step by step, wrapping each
 * edit in the begin and end calls Qt requires, so attached views stay in step. data() and
 * announcementToMap share the same helpers, so a single role and the whole map give equal values.
 */
#include "screens/inbox_model.h"

using core::Announcement;
using namespace Qt::StringLiterals;

namespace {

QVariant optionalText(const std::optional<QString> &text)
{
    // An invalid QVariant stands for an absent text, which lets a view tell it from a text that is
    // present but empty.
    return text ? QVariant(*text) : QVariant();
}

QVariantList buttonList(const Announcement &a)
{
    QVariantList buttons;
    buttons.reserve(a.buttons.size());
    for (const core::AnnouncementButton &b : a.buttons)
        buttons.append(QVariantMap{{u"label"_s, b.label}, {u"url"_s, b.url}});
    return buttons;
}

// Whether id occurs in items from position from on.
bool occursFrom(const QList<Announcement> &items, qsizetype from, const QString &id)
{
    for (qsizetype i = from; i < items.size(); ++i) {
        if (items.at(i).id == id)
            return true;
    }
    return false;
}

} // namespace

InboxModel::InboxModel(QObject *parent) : QAbstractListModel(parent) {}

int InboxModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so any valid parent has no rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant InboxModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, a row out of range and an index with a parent, so the at() below
    // stays in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Announcement &a = m_items.at(index.row());
    switch (role) {
    case IdRole:
        return a.id;
    case TitleRole:
        return optionalText(a.title);
    case BodyRole:
        return optionalText(a.body);
    case IconRole:
        return optionalText(a.icon);
    case AccentRole:
        return optionalText(a.accent);
    case ButtonsRole:
        return buttonList(a);
    case ReadRole:
        return a.read;
    case AnnouncementRole:
        return announcementToMap(a);
    default:
        return {};
    }
}

QHash<int, QByteArray> InboxModel::roleNames() const
{
    return {{IdRole, "id"},         {TitleRole, "title"},
            {BodyRole, "body"},     {IconRole, "icon"},
            {AccentRole, "accent"}, {ButtonsRole, "buttons"},
            {ReadRole, "read"},     {AnnouncementRole, "announcement"}};
}

// For example, old A, B, C and new N, A, C: N is unknown and goes in at row 0, A matches, B is
// removed because C still occurs further on, and C matches. An entry that changed places is
// removed and inserted again, not moved: A, B to B, A removes A and appends it.
void InboxModel::setAnnouncements(const QList<Announcement> &items)
{
    const qsizetype before = m_items.size();
    // Walks both lists: the rows before `row` already equal the first `next` new entries. An
    // entry of the old list that no longer comes is removed, a run of entries the old list
    // does not hold further on is inserted, and an entry in both places is kept (and updated
    // when it changed, as by the read mark).
    qsizetype row = 0;
    qsizetype next = 0;
    while (row < m_items.size() && next < items.size()) {
        if (m_items.at(row).id == items.at(next).id) {
            if (!(m_items.at(row) == items.at(next))) {
                m_items[row] = items.at(next);
                const QModelIndex changed = index(int(row));
                // No roles are named, which tells views that all data of the row may have changed.
                Q_EMIT dataChanged(changed, changed);
            }
            ++row;
            ++next;
        } else if (!occursFrom(m_items, row, items.at(next).id)) {
            qsizetype end = next + 1;
            while (end < items.size() && !occursFrom(m_items, row, items.at(end).id))
                ++end;
            // The last row is inclusive: two new entries at row 0 are announced as rows 0 to 1.
            // One announcement covers the whole run.
            beginInsertRows({}, int(row), int(row + end - next - 1));
            for (qsizetype i = next; i < end; ++i)
                m_items.insert(row + i - next, items.at(i));
            endInsertRows();
            row += end - next;
            next = end;
        } else {
            beginRemoveRows({}, int(row), int(row));
            m_items.removeAt(row);
            endRemoveRows();
        }
    }
    // The new list is used up, so the old rows left over no longer occur in it and go in one step.
    if (row < m_items.size()) {
        beginRemoveRows({}, int(row), int(m_items.size() - 1));
        m_items.remove(row, m_items.size() - row);
        endRemoveRows();
    }
    // Entries can be left here just when the walk reached the end of m_items, so row equals its
    // size and appending fills exactly the announced rows.
    if (next < items.size()) {
        beginInsertRows({}, int(row), int(row + items.size() - next - 1));
        for (qsizetype i = next; i < items.size(); ++i)
            m_items.append(items.at(i));
        endInsertRows();
    }
    // Sent once, after all row changes, and not when as many entries came as went.
    if (m_items.size() != before)
        Q_EMIT countChanged();
}

QVariantMap InboxModel::announcementToMap(const Announcement &a)
{
    return QVariantMap{
        {u"id"_s, a.id},
        {u"title"_s, optionalText(a.title)},
        {u"body"_s, optionalText(a.body)},
        {u"icon"_s, optionalText(a.icon)},
        {u"accent"_s, optionalText(a.accent)},
        {u"buttons"_s, buttonList(a)},
        {u"secs"_s, a.secs},
        {u"gap"_s, a.gap},
        {u"dismissible"_s, a.dismissible},
        {u"read"_s, a.read},
    };
}
