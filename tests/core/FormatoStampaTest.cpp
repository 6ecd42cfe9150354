#include "core/FormatoStampa.h"
#include "core/GlobaliCore.h"

#include <gtest/gtest.h>

TEST(FormatoStampa, TimeAndDateColumnsByLayoutOption) {
    const QTime ora(14, 5, 9);
    const QDate data(2024, 3, 7);
    struct Caso {
        int opzione;
        const char* ora;
        const char* data;
    };
    const Caso casi[] = {
        {0, "14:05:09", "07/03/24"},
        {1, "14:05", "07/03/2024"},
        {2, "02:05 PM", "03/07/24"},
        {3, nullptr, "03/07/2024"},
        {9, "", ""},
    };
    for (const Caso& c : casi) {
        core::OpzioneStampa1 = c.opzione;
        core::OpzioneStampa2 = c.opzione;
        if (c.ora) {
            EXPECT_EQ(core::TestoOraStampa(ora), QString(c.ora)) << c.opzione;
        }
        EXPECT_EQ(core::TestoDataStampa(data), QString(c.data)) << c.opzione;
    }
    core::OpzioneStampa1 = core::OpzioneStampa2 = 0;
}
