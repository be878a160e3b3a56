// The lists the player screen shows (the playlist, the audio and subtitle tracks) and the
// controllers that own them: what each change signals, row by row.
#include "screens/playlist_controller.h"
#include "screens/playlist_model.h"
#include "screens/track_list_model.h"
#include "screens/tracks_controller.h"
#include "services/thumb_cache.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QStringList paths(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(u"/media/videos/Episode %1.mkv"_s.arg(i + 1));
    return list;
}

// The rows and roles of the dataChanged signals recorded, as "row:role".
QStringList changedRows(const QSignalSpy &spy)
{
    QStringList rows;
    for (const QList<QVariant> &args : spy) {
        const auto top = args.at(0).value<QModelIndex>();
        const auto bottom = args.at(1).value<QModelIndex>();
        const auto roles = args.at(2).value<QList<int>>();
        for (int row = top.row(); row <= bottom.row(); ++row) {
            for (int role : roles)
                rows.append(u"%1:%2"_s.arg(row).arg(role));
        }
    }
    return rows;
}

core::MediaTrack track(const QString &id, const QString &title = {}, const QString &language = {})
{
    core::MediaTrack t;
    t.id = id;
    t.title = title;
    t.language = language;
    return t;
}

} // namespace

class ListModelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_cache.isValid());
        qputenv("LOCALAPPDATA", m_cache.path().toUtf8());
    }

    void playlistResetsOnlyForANewList()
    {
        PlaylistModel model;
        QSignalSpy resets(&model, &PlaylistModel::modelReset);
        QSignalSpy counts(&model, &PlaylistModel::countChanged);
        const QStringList list = paths(3);
        model.setPaths(list);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(counts.size(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(1), PlaylistModel::PathRole).toString(), list.at(1));

        // The same entries again (a copy, not the same list): nothing changes.
        model.setPaths(QStringList(list.cbegin(), list.cend()));
        QCOMPARE(resets.size(), 1);

        // Other entries, as many: a reset, the count stays.
        model.setPaths(paths(4).mid(1));
        QCOMPARE(resets.size(), 2);
        QCOMPARE(counts.size(), 1);
        model.setPaths({});
        QCOMPARE(resets.size(), 3);
        QCOMPARE(counts.size(), 2);
        QCOMPARE(model.count(), 0);
    }

    // A progress update changes the progress of the rows it concerns, and nothing else.
    void progressChangesOnlyItsRows()
    {
        PlaylistModel model;
        const QStringList list = paths(5);
        model.setPaths(list);
        model.setProgress({{list.at(1), {1000, 60000}}, {list.at(3), {2000, 60000}}});
        QSignalSpy changed(&model, &PlaylistModel::dataChanged);
        QSignalSpy resets(&model, &PlaylistModel::modelReset);
        const QString progress = QString::number(PlaylistModel::ProgressRole);

        // One position moves, a file that is not listed gets progress: row 1 only.
        model.setProgress({{list.at(1), {5000, 60000}},
                           {list.at(3), {2000, 60000}},
                           {u"/elsewhere/other.mkv"_s, {1, 2}}});
        QCOMPARE(changedRows(changed), QStringList{u"1:"_s + progress});
        QCOMPARE(model.data(model.index(1), PlaylistModel::ProgressRole).toList(),
                 (QVariantList{5000.0, 60000.0}));
        QCOMPARE(model.progressOf(u"/elsewhere/other.mkv"_s).toList(), (QVariantList{1.0, 2.0}));

        // The same progress again: nothing.
        changed.clear();
        model.setProgress({{list.at(1), {5000, 60000}},
                           {list.at(3), {2000, 60000}},
                           {u"/elsewhere/other.mkv"_s, {1, 2}}});
        QVERIFY(changed.isEmpty());

        // A file's progress is gone: its row changes and has none.
        model.setProgress({{list.at(1), {5000, 60000}}});
        QCOMPARE(changedRows(changed), QStringList{u"3:"_s + progress});
        QVERIFY(!model.data(model.index(3), PlaylistModel::ProgressRole).isValid());
        QVERIFY(resets.isEmpty());

        // Looked up by the exact path.
        QVERIFY(!model.progressOf(list.at(1).toUpper()).isValid());
    }

    void savedThumbnailChangesItsRow()
    {
        PlaylistModel model;
        const QStringList list = paths(3);
        model.setPaths(list);
        QCOMPARE(model.data(model.index(2), PlaylistModel::ThumbRole).toString(), QString());

        QSignalSpy changed(&model, &PlaylistModel::dataChanged);
        const QString file = ThumbCache::fileFor(list.at(2));
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile picture(file);
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("png");
        picture.close();
        ThumbCache::events()->markSaved(list.at(2));
        QCOMPARE(changedRows(changed), QStringList{u"2:%1"_s.arg(int(PlaylistModel::ThumbRole))});
        const QString first = model.data(model.index(2), PlaylistModel::ThumbRole).toString();
        QVERIFY(first.startsWith(u"image://thumb/"_s));

        // Saved again: a new address, so a view reads the new picture.
        ThumbCache::events()->markSaved(list.at(2));
        QVERIFY(model.data(model.index(2), PlaylistModel::ThumbRole).toString() != first);

        // A file that is not listed changes no row.
        changed.clear();
        ThumbCache::events()->markSaved(u"/elsewhere/other.mkv"_s);
        QVERIFY(changed.isEmpty());
    }

    void rowOfUsesThePathRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("row");
        QTest::newRow("exact") << u"/media/videos/Episode 2.mkv"_s << 1;
        QTest::newRow("dot segments") << u"/media/videos/./x/../Episode 2.mkv"_s << 1;
        QTest::newRow("repeated slashes") << u"/media//videos/Episode 3.mkv"_s << 2;
        QTest::newRow("other case") << u"/media/videos/episode 2.mkv"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void rowOfUsesThePathRule()
    {
        QFETCH(QString, path);
        QFETCH(int, row);
        PlaylistModel model;
        model.setPaths(paths(3));
        QCOMPARE(model.rowOf(path), row);
    }

    void playlistPosition()
    {
        PlaylistController playlist;
        QSignalSpy moved(&playlist, &PlaylistController::indexChanged);
        QVERIFY(!playlist.hasNext() && !playlist.hasPrev());
        const QStringList list = paths(3);
        playlist.setPlaylist(list, 0);
        QCOMPARE(moved.size(), 1);
        QVERIFY(playlist.hasNext() && !playlist.hasPrev());
        QCOMPARE(playlist.nextPath(), list.at(1));
        QCOMPARE(playlist.prevPath(), QString());

        playlist.setPlaylist(list, 2);
        QCOMPARE(moved.size(), 2);
        QVERIFY(!playlist.hasNext() && playlist.hasPrev());
        QCOMPARE(playlist.nextPath(), QString());
        QCOMPARE(playlist.prevPath(), list.at(1));

        // The same entry of a longer list: there is a next one now.
        playlist.setPlaylist(paths(4), 2);
        QCOMPARE(moved.size(), 3);
        QVERIFY(playlist.hasNext());
        playlist.setPlaylist(paths(4), 2);
        QCOMPARE(moved.size(), 3);

        // A file outside the list.
        playlist.setPlaylist(paths(4), -1);
        QVERIFY(!playlist.hasNext() && !playlist.hasPrev());
        QCOMPARE(playlist.nextPath(), QString());
        QCOMPARE(playlist.prevPath(), QString());
    }

    void trackListResetsOnlyForOtherTracks()
    {
        TrackListModel model;
        QSignalSpy resets(&model, &TrackListModel::modelReset);
        model.setTracks({track(u"1"_s, u"Main"_s, u"eng"_s), track(u"2"_s)});
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.data(model.index(0), TrackListModel::TitleRole).toString(), u"Main"_s);
        model.setTracks({track(u"1"_s, u"Main"_s, u"eng"_s), track(u"2"_s)});
        QCOMPARE(resets.size(), 1);
        // Same ids, a new title: the views show titles, so this is a change.
        model.setTracks({track(u"1"_s, u"Main"_s, u"eng"_s), track(u"2"_s, u"Commentary"_s)});
        QCOMPARE(resets.size(), 2);

        // The maps the views pass back name the same tracks.
        const QVariantList list = model.toList();
        QCOMPARE(list.at(1).toMap().value(u"title"_s).toString(), u"Commentary"_s);
        TrackListModel copy;
        copy.setList(list);
        QCOMPARE(copy.tracks(), model.tracks());
        QCOMPARE(copy.tracks().at(1).title, u"Commentary"_s);
    }

    // The lists leave out the pseudo-tracks; each selection signals only when it changes.
    void tracksFollowTheEngine()
    {
        QStringList toasts;
        TracksController tracks({[] { return nullptr; }, [](const QString &key) { return key; },
                                 [&toasts](const QString &m, bool) { toasts.append(m); }, nullptr});
        core::Tracks listed;
        listed.audio.append(track(u"1"_s));
        listed.audio.append(track(u"2"_s));
        listed.subtitle.append(track(u"3"_s));
        tracks.setTracks(listed);
        QCOMPARE(tracks.audioTracks()->count(), 2);
        QCOMPARE(tracks.subtitleTracks()->count(), 1);

        QSignalSpy audio(&tracks, &TracksController::audioTrackChanged);
        QSignalSpy subtitle(&tracks, &TracksController::subtitleTrackChanged);
        core::TrackSelection selection;
        selection.audio = track(u"2"_s);
        tracks.setSelection(selection);
        tracks.setSelection(selection);
        QCOMPARE(audio.size(), 1);
        QCOMPARE(subtitle.size(), 0);
        QCOMPARE(tracks.audioTrackMap().value(u"id"_s).toString(), u"2"_s);
        selection.subtitle = core::MediaTrack::noTrack();
        tracks.setSelection(selection);
        QCOMPARE(audio.size(), 1);
        QCOMPARE(subtitle.size(), 1);
        QCOMPARE(tracks.subtitleTrack().id, u"no"_s);

        // The cycle wraps to the first track and names it; without subtitles V says so.
        tracks.cycleAudio();
        QCOMPARE(toasts, QStringList{u"audioTrack: track 1"_s});
        tracks.setTracks(core::Tracks());
        tracks.toggleSubtitle();
        QCOMPARE(toasts.last(), u"noSubtitles"_s);
    }

private:
    QTemporaryDir m_cache;
};

QTEST_MAIN(ListModelsTest)
#include "tst_list_models.moc"
