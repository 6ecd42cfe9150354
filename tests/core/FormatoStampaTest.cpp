/*
 * Checks the building blocks of printed lines: time and date in the form a global option picks,
 * text broken at blanks to a width, and rows whose columns carry their overflow to further lines.
 * The first test sets core::OpzioneStampa1 and core::OpzioneStampa2, which outlive it, so it puts
 * both back to 0; the others pass in everything they check.
 */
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
    // A null time leaves option 3 unchecked for the time only; the empty strings of option 9 are
    // real expectations, as an option outside the known ones prints nothing.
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

TEST(FormatoStampa, TextsAreBrokenBetweenWords) {
    struct Caso {
        const char* testo;
        int larghezza;
        QStringList righe;
    };
    const Caso casi[] = {
        {"", 5, {""}},
        {"Allarme zona Server room door", 14, {"Allarme zona", "Server room", "door"}},
        {"Allarme zona  Porta", 40, {"Allarme zona Porta"}}, // runs of blanks become one
        {"Inserimento totale", 14, {"Inserimento", "totale"}},
        {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}}, // a word wider than the line inside
        {"abc", 0, {"abc"}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(core::DividiAParole(c.testo, c.larghezza), c.righe) << c.testo;
}

TEST(FormatoStampa, WhatDoesNotFitAColumnGoesUnderIt) {
    core::RigaAColonne riga;
    riga.Testo("12:00 ");
    riga.Colonna("Warehouse", 10);
    riga.Testo("|");
    riga.Colonna("Ground floor", 7);
    riga.Testo("|");
    riga.Colonna("Allarme zona Server room door", 12);
    riga.Testo("|0001");
    // The second column starts at 6 + 10 + 1 = 17 and the third at 17 + 7 + 1 = 25, hence the
    // leading blanks below. The row is 42 characters long, so width 44 adds two blanks to the
    // first line only.
    EXPECT_EQ(riga.Righe(44),
              (QStringList{"12:00 Warehouse |Ground |Allarme zona|0001  ",
                           QString(17, ' ') + "floor   Server room", QString(25, ' ') + "door"}));
    // Cut at 20, the third line would hold only blanks, since "door" starts at 25, and it is
    // dropped.
    EXPECT_EQ(riga.Righe(20), (QStringList{"12:00 Warehouse |Gro", QString(17, ' ') + "flo"}))
        << "the line width cuts every line";
}

TEST(FormatoStampa, ATablesBordersRunDownEveryLineOfARow) {
    core::RigaAColonne riga;
    riga.Bordo("|");
    riga.Colonna("10:15:00", 9);
    riga.Bordo("|");
    riga.Colonna("Warehouse Ground floor", 10);
    riga.Bordo("|");
    riga.Colonna("-", 2);
    riga.Bordo("|");
    EXPECT_EQ(riga.Righe(25), (QStringList{"|10:15:00 |Warehouse |- |", "|         |Ground    |  |",
                                           "|         |floor     |  |"}));
    core::RigaAColonne corta; // nothing to carry: the borders make no line of their own
    corta.Bordo("|");
    corta.Colonna("Shop", 5);
    corta.Bordo("|");
    EXPECT_EQ(corta.Righe(7), QStringList{"|Shop |"});
}
