#pragma once

#include "core/announcement.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The announcement inbox as the notification center lists it, newest first. A new inbox is
// taken in as the rows that changed (entries arriving at the head, deleted ones, the tail cut
// at the store's limit, the read mark), so a view keeps the rows it already shows.
class InboxModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the announcements controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        BodyRole,
        IconRole,
        AccentRole,
        ButtonsRole,
        ReadRole,
        // The whole entry in the form a card takes (announcementToMap).
        AnnouncementRole,
    };
    Q_ENUM(Role)

    explicit InboxModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_items.size()); }
    const QList<core::Announcement> &announcements() const { return m_items; }
    // Replaces the entries, announcing only the rows that differ.
    void setAnnouncements(const QList<core::Announcement> &items);

    // One announcement as plain values for the views: absent texts are null, not empty.
    static QVariantMap announcementToMap(const core::Announcement &announcement);

Q_SIGNALS:
    void countChanged();

private:
    QList<core::Announcement> m_items;
};
