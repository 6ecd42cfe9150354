// Lookups of the online panel table: by panel and sector, by line position, by sensor, the
// panel's address on its line and the access code bytes.
#include "CentraliOnLineAmbiente.h"

namespace testcentrali {
namespace {

using namespace panelcomm;

class CentraliOnLineRicercheTest : public AmbienteCentrali {
protected:
    void SetUp() override {
        AmbienteCentrali::SetUp();
        conSettori = Pannello(5, 1, {2, 4}); // keys 1 (sector 2), 2 (sector 4)
        intero = Pannello(7, 0);             // key 3
        conZero = Pannello(8, 2, {0, 2});    // keys 4 (sector 0), 5 (sector 2)
        suScheda = Pannello(9, 1, {0, 2});   // keys 6 (sector 0), 7 (sector 2)
        rvx = Linea("RVX");
        Slot(rvx, 3).CodPeriferica = 5;
        Slot(rvx, 4).CodPeriferica = 7;
        Slot(rvx, 5).CodPeriferica = 8;
        tcp = Nodo("TCP");
        Scheda(21, 44); // not configured
        Scheda(12, 9);
        LoadListaCentraliOnLine();
        ASSERT_EQ(NumCentraliOnLine, 7);
    }
    int conSettori = 0, intero = 0, conZero = 0, suScheda = 0, rvx = 0, tcp = 0;
};

TEST_F(CentraliOnLineRicercheTest, GetKeyCentraleBySector) {
    struct Caso {
        int servId, codice, area, key;
    } casi[] = {
        {1, 5, 99, 1},  {1, 5, 4, 2},   {1, 5, 2, 1}, {1, 5, 3, -1},
        {1, 5, 0, -1},  {1, 7, 5, 3}, // a panel type without sectors: its key whatever the area
        {2, 5, 99, -1}, {1, 6, 99, -1},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(GetKeyCentrale(c.servId, c.codice, c.area), c.key) << c.codice << " area " << c.area;
    DelKey(1);
    EXPECT_EQ(GetKeyCentrale(1, 5, 99), 2);
}

TEST_F(CentraliOnLineRicercheTest, GetKeySettoreFallsBackToTheFirstSectorOnlyOutsideOneTo32) {
    struct Caso {
        int settore, key;
    } casi[] = {{0, 1}, {40, 1}, {-1, 1}, {99, 1}, {2, 1}, {4, 2}, {3, -1}, {32, -1}};
    for (const Caso& c : casi)
        EXPECT_EQ(GetKeySettore(conSettori, c.settore), c.key) << c.settore;
    EXPECT_EQ(GetKeySettore(intero, 3), 3);
    EXPECT_EQ(GetKeySettore(0, 1), -1);
    EXPECT_EQ(GetKeySettore(99, 1), -1);
    DelKey(1); // a freed key is never returned
    EXPECT_EQ(GetKeySettore(conSettori, 2), -1);
    EXPECT_EQ(GetKeySettore(conSettori, 0), 2);
}

TEST_F(CentraliOnLineRicercheTest, GetKeyQRMFallsBackToTheWholePanelAsTheLineKindSays) {
    struct Caso {
        const char* come;
        int nodo, posizione, area, key;
    } casi[] = {
        {"serial: area 1 without key falls back to sector 0", 0, 5, 1, 4},
        {"serial: area 2 has its own key", 0, 5, 2, 5},
        {"serial: area 3 does not fall back", 0, 5, 3, -1},
        {"serial: area 0 is the first key", 0, 5, 0, 4},
        {"serial: area 99 is the first key", 0, 3, 99, 1},
        {"serial: a panel without sector 0 and no sector 1", 0, 3, 1, -1},
        {"serial: empty slot", 0, 6, 99, -1},
        {"serial: beyond the line's slots", 0, 32, 1, -1},
        {"serial: position 0", 0, 0, 1, -1},
        {"board: area 3 falls back to sector 0", 1, 12, 3, 6},
        {"board: area 2", 1, 12, 2, 7},
        {"board: area 99", 1, 12, 99, 6},
        {"board: by number, not by index", 1, 2, 1, -1},
        {"board: without panel", 1, 21, 1, -1},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(GetKeyQRM(c.nodo == 0 ? rvx : tcp, c.posizione, c.area), c.key) << c.come;
    EXPECT_EQ(GetKeyQRM(99, 3, 1), -1);
    // Every area of an answer in one look-up (an answer's areas): the keys of one by one.
    for (const Caso& c : casi)
        for (const int nodo : {rvx, tcp, 99}) {
            int keys[9] = {};
            GetKeysQRM(nodo, c.posizione, 8, keys);
            for (int a = 1; a <= 8; ++a)
                EXPECT_EQ(keys[a], GetKeyQRM(nodo, c.posizione, a))
                    << c.come << ", node " << nodo << " area " << a;
        }
    DelKey(4);
    EXPECT_EQ(GetKeyQRM(rvx, 5, 1), -1);
    EXPECT_EQ(GetKeyQRM(rvx, 5, 99), 5);
}

TEST_F(CentraliOnLineRicercheTest, PortAndAccessCode) {
    EXPECT_EQ(GetPortaCentrale(3), 4);
    EXPECT_EQ(GetPortaCentrale(6), 12);
    EXPECT_EQ(GetPortaCentrale(0), 0);
    EXPECT_EQ(GetPortaCentrale(99), 0);

    // A code the panel cannot take (letters, more than four digits) gives nothing to send, and the
    // log names the panel and its sector without the code.
    struct Caso {
        const char* codice;
        QByteArray bytes;
    } casi[] = {
        {"12", QByteArray("\0\0\1\2", 4)},
        {"0907", QByteArray("\0\x09\0\x07", 4)},
        {"", QByteArray(4, '\0')},
        {"1234567", QByteArray()},
        {"9a05", QByteArray()},
        {"12ab", QByteArray()},
        {" 123", QByteArray()},
    };
    panels::ListaPeriferiche[conSettori].descrizione = QStringLiteral("Banca");
    for (const Caso& c : casi) {
        panels::ListaPeriferiche[conSettori].Settori[4].CodiceUso = QString::fromLatin1(c.codice);
        EXPECT_EQ(GetCodiceAccessoCentrale(2), c.bytes) << c.codice;
    }
    EXPECT_EQ(Log().count(QStringLiteral("access code of panel 005 Banca sector 4 is not four digits")), 4)
        << Log().toStdString();
    EXPECT_FALSE(Log().contains(QStringLiteral("12ab")));
    EXPECT_TRUE(GetCodiceAccessoCentrale(-1).isEmpty());
}

TEST_F(CentraliOnLineRicercheTest, GetKeyZonaBySensorSector) {
    panels::RecordPeriferica& p = panels::ListaPeriferiche[conSettori];
    p.Sensori.resize(4);
    p.NumSensori = 3;
    p.Sensori[1].Settore = 4;
    p.Sensori[2].Settore = 3;
    p.Sensori[3].Settore = 0;
    EXPECT_EQ(GetKeyZona(1, 5, 1), 2);
    EXPECT_EQ(GetKeyZona(1, 5, 2), -1);
    EXPECT_EQ(GetKeyZona(1, 5, 3), 1);
    EXPECT_EQ(GetKeyZona(1, 5, 4), -1);
    EXPECT_EQ(GetKeyZona(1, 5, 0), -1);
    EXPECT_EQ(GetKeyZona(1, 6, 1), -1);
}

} // namespace
} // namespace testcentrali
