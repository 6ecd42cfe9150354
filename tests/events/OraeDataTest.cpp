// The time and date text of queue records and panel stamps: three lengths, swapped day and
// month, unusable values, independent of the system's date order.
#include "events/OraeData.h"
#include "events/AmbienteEventi.h"

#include <QLocale>

using namespace testeventi;

namespace {

class OraeData : public AmbienteEventi {};

struct Caso {
    const char* testo;
    QTime ora;
    QDate data;
};

} // namespace

TEST_F(OraeData, ReadsEveryFormAndFallsBackPartByPart) {
    const QTime adesso(9, 26, 53);
    const QDate oggi(2026, 3, 14);
    const QList<Caso> casi = {
        {"10:30:0016072004", QTime(10, 30, 0), QDate(2004, 7, 16)},
        {"10:3016072004", QTime(10, 30, 0), QDate(2004, 7, 16)},
        {"103016072004", QTime(10, 30, 0), QDate(2004, 7, 16)},
        {"10:30:0013052004", QTime(10, 30, 0), QDate(2004, 5, 13)},
        {"10:30:0005132004", QTime(10, 30, 0), QDate(2004, 5, 13)}, // day and month swapped
        {"99:99:9932132004", adesso, oggi},
        {"10:30:0031022004", QTime(10, 30, 0), oggi},     // 31 February either way
        {"1a:30:0016072004", adesso, QDate(2004, 7, 16)}, // only the part that reads falls back
        {"10:30:001607200x", QTime(10, 30, 0), oggi},
        {"", adesso, oggi},
        {"10:30:00", adesso, oggi}, // a length that is none of the three
    };
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Italian)}) {
        QLocale::setDefault(locale);
        for (const Caso& c : casi) {
            QTime ora;
            QDate data;
            events::GetOraeData(QString::fromLatin1(c.testo), ora, data);
            EXPECT_EQ(ora, c.ora) << c.testo;
            EXPECT_EQ(data, c.data) << c.testo;
        }
    }
    QLocale::setDefault(QLocale::system());
    EXPECT_TRUE(LogContiene("GetOraeData")); // unusable stamps are reported
}

TEST_F(OraeData, WritesTheSixteenCharacterForm) {
    EXPECT_EQ(events::GetDataOraCorrente(), "09:26:5314032026");
    EXPECT_EQ(events::TestoOraeData(QDateTime(QDate(2004, 7, 6), QTime(0, 5, 9))), "00:05:0906072004");
}
