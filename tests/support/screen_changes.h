#pragma once

// Records which of the screen's own properties announce a change, by the name of each
// property, while a test runs: "a pointer move touches controlsVisible only".

#include "screens/player_screen_state.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

class ScreenChanges
{
public:
    // Every property with a change signal, except those named in ignored.
    explicit ScreenChanges(PlayerScreenState *screen, const QStringList &ignored = {})
    {
        const QMetaObject *meta = screen->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QString name = QString::fromLatin1(property.name());
            if (!property.hasNotifySignal() || ignored.contains(name))
                continue;
            const QByteArray signal = '2' + property.notifySignal().methodSignature();
            m_spies.push_back({name, std::make_unique<QSignalSpy>(screen, signal.constData())});
        }
    }

    // The properties that announced a change so far, each once, in the order of the class.
    QStringList names() const
    {
        QStringList names;
        for (const auto &[name, spy] : m_spies) {
            if (!spy->isEmpty())
                names.append(name);
        }
        return names;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};
