/*
 * Connects the player screen to the desktop's media controls over MPRIS. ScreenTarget answers
 * their questions and passes their commands to the screen, while attach() links the screen's
 * change signals to the service. Values are read from the screen at each call, so nothing here has
 * to be kept in step.
 */
#include "screens/mpris_bridge.h"

#include "platform/mpris_service.h"
#include "platform/mpris_target.h"
#include "screens/player_screen_state.h"

#include <QPointer>

#include <memory>

namespace {

// The screen as the media controls see it. It outlives nothing: the service that holds it is
// a child of the screen, and after the screen is gone it answers as an empty player.
class ScreenTarget final : public MprisTarget
{
public:
    explicit ScreenTarget(PlayerScreenState *screen) : m_screen(screen) {}

    QWindow *window() const override { return m_screen ? m_screen->window() : nullptr; }
    PlayerService *service() const override { return m_screen ? m_screen->service() : nullptr; }
    QString currentPath() const override { return m_screen ? m_screen->currentPath() : QString(); }
    bool hasMedia() const override { return m_screen && m_screen->hasMedia(); }
    bool playing() const override { return m_screen && m_screen->playing(); }
    bool ended() const override { return m_screen && m_screen->ended(); }
    double volume() const override { return m_screen ? m_screen->volume() : 0.0; }
    bool muted() const override { return m_screen && m_screen->muted(); }
    // Without a screen the rate is 1.0, the normal speed, while the other numbers fall back to 0.
    double rate() const override { return m_screen ? m_screen->rate() : 1.0; }
    QList<double> rates() const override { return m_screen ? m_screen->rates() : QList<double>(); }
    qint64 positionUs() const override { return m_screen ? m_screen->positionUs() : 0; }
    qint64 durationUs() const override { return m_screen ? m_screen->durationUs() : 0; }
    bool hasNext() const override { return m_screen && m_screen->playlist()->hasNext(); }
    bool hasPrevious() const override { return m_screen && m_screen->playlist()->hasPrev(); }

    void closeWindow() override
    {
        if (m_screen)
            m_screen->_exit();
    }
    void setVolume(double volume) override
    {
        if (m_screen)
            m_screen->_setVolume(volume);
    }
    void setRate(double rate) override
    {
        if (m_screen)
            m_screen->_setRate(rate);
    }
    void playNext() override
    {
        if (m_screen)
            m_screen->_playNext();
    }
    void playPrevious() override
    {
        if (m_screen)
            m_screen->_playPrev();
    }
    void replay() override
    {
        if (m_screen)
            m_screen->_replay();
    }
    void openFile(const QString &path) override
    {
        if (m_screen)
            m_screen->openFile(path);
    }

private:
    // A QPointer turns null when the screen is destroyed, which is why each method tests it before
    // use.
    QPointer<PlayerScreenState> m_screen;
};

} // namespace

namespace MprisBridge {

// The service takes ownership of the target. When attach() yields no service, no signals are
// connected and the player runs without media controls.
void attach(PlayerScreenState *screen)
{
    MprisService *mpris = MprisService::attach(screen, std::make_unique<ScreenTarget>(screen));
    if (!mpris)
        return;
    using S = PlayerScreenState;
    // The loop works because these signals share one member pointer type; a signal with other
    // parameters needs its own connect, as thumbnailSaved has below. The position is not among
    // them, so playback moving on does not call targetChanged from here.
    for (auto signal :
         {&S::playingChanged, &S::hasMediaChanged, &S::endedChanged, &S::currentPathChanged,
          &S::volumeChanged, &S::mutedChanged, &S::rateChanged, &S::durationChanged,
          &S::windowChanged, &S::videoControllerChanged})
        QObject::connect(screen, signal, mpris, &MprisService::targetChanged);
    // Whether there is a next or previous file follows the playlist; a new thumbnail is the
    // cover art.
    QObject::connect(screen->playlist(), &PlaylistController::indexChanged, mpris,
                     &MprisService::targetChanged);
    // The slot takes no arguments, so Qt drops the path the signal carries. These connections end
    // by themselves when either object is destroyed.
    QObject::connect(screen->capture(), &CaptureController::thumbnailSaved, mpris,
                     &MprisService::targetChanged);
}

// The screen identifies the service to remove, so pass the one given to attach().
void detach(PlayerScreenState *screen)
{
    MprisService::detach(screen);
}

} // namespace MprisBridge
