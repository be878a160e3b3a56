/*
 * Walks the fit modes once round with nextFitMode() and checks the order, the names and the label
 * keys on the way.
 */
#include "core/fit_mode.h"

#include <QTest>

using core::FitMode;

class FitModeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cycleNamesAndLabels()
    {
        // Three steps bring the cycle back to where it started, through every mode once.
        QStringList names;
        QStringList labels;
        FitMode mode = FitMode::Contain;
        for (int i = 0; i < 3; ++i) {
            // The step comes before the recording, so the lists begin with the mode after Contain
            // and end with Contain itself.
            mode = core::nextFitMode(mode);
            names.append(core::fitModeName(mode));
            labels.append(core::fitModeLabelKey(mode));
        }
        QCOMPARE(names, (QStringList{QStringLiteral("cover"), QStringLiteral("fill"),
                                     QStringLiteral("contain")}));
        // Label keys differ from names: the mode named "cover" has fitFill, while "fill" has
        // fitStretch.
        QCOMPARE(labels, (QStringList{QStringLiteral("fitFill"), QStringLiteral("fitStretch"),
                                      QStringLiteral("fitContain")}));
        QVERIFY(mode == FitMode::Contain);
    }
};

QTEST_APPLESS_MAIN(FitModeTest)
#include "tst_fit_mode.moc"
