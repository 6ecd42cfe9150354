// Operator records and operator.mdb: the stored text formats, save and reload, the directory,
// deletion, upgrades of older files and the move of old scrambled secrets to hashes.
#include "AmbienteOperatori.h"

#include "links/CriptaTesto.h"

#include <QFile>

using namespace testoperatori;
using namespace operators;
using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::RecordsetType;

namespace {

class ArchivioOperatori : public AmbienteOperatori {};

TEST_F(ArchivioOperatori, NessunaTextsDecodeToLevelsAndPasswordFlags) {
    struct Caso {
        const char* testo;
        std::array<int, 4> livelli;
        std::array<int, 4> password;
    };
    const Caso casi[] = {
        {"1:2<", {1, 0, 2, 2}, {0, -1, 0, -1}},
        {"", {1, 1, 1, 1}, {0, 0, 0, 0}}, // a short text leaves the rest at level 1 without password
        {"0;", {0, 1, 1, 1}, {0, -1, 0, 0}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        RecordOperatore op;
        InitOperatore(op);
        DecodificaNessuna(QString::fromLatin1(c.testo), op);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(op.Livello[i], c.livelli[i]) << i;
            EXPECT_EQ(op.SoloConPassword[i], c.password[i]) << i;
        }
        for (size_t i = 4; i < NumCategorie; ++i)
            EXPECT_EQ(op.Livello[i], 1);
    }
    RecordOperatore op;
    InitOperatore(op);
    DecodificaNessuna("1:2<", op);
    EXPECT_EQ(CodificaNessuna(op), "1:2<1111111111");
}

TEST_F(ArchivioOperatori, AccessiAndTideTexts) {
    RecordOperatore op;
    InitOperatore(op);
    EXPECT_EQ(CodificaAccessi(op), QString(28, '1') + "0")
        << "a new record holds the 28 rights, not the debug one";
    DecodificaAccessi(QVariant(), op);
    EXPECT_TRUE(std::all_of(op.Accessi.begin(), op.Accessi.end(), [](int a) { return a == 0; }))
        << "Null: none";
    DecodificaAccessi(QStringLiteral("101"), op);
    EXPECT_EQ(op.Accessi[0], -1);
    EXPECT_EQ(op.Accessi[1], 0);
    EXPECT_EQ(op.Accessi[2], -1);
    EXPECT_EQ(op.Accessi[3], 0) << "beyond a short text: not held";
    EXPECT_FALSE(op.IsDebug);
    DecodificaAccessi(QString(28, '0') + "1", op);
    EXPECT_TRUE(op.IsDebug) << "the debug right is an explicit character after the 28";

    QString tide = "1";
    EXPECT_EQ(SetFlagTIDE(tide, 14, true), "10000000000001");
    EXPECT_EQ(tide, "10000000000001") << "the caller's text is padded too";
    EXPECT_EQ(SetFlagTIDE(tide, 1, false), "00000000000001");
}

// Everything the settings window fills comes back, with the entries of every level-2 category;
// the password and the key serial come back only as hashes that verify.
TEST_F(ArchivioOperatori, SaveAndReloadRoundTrip) {
    InitOperatore(OperatoreInModifica);
    RecordOperatore& op = OperatoreInModifica;
    op.CodOperatore = "0042";
    op.Cognome = "Bianchi";
    op.Nome = "Luca";
    op.Indirizzo = "Via Roma 1";
    op.Cap = "10100";
    op.Citta = "Torino";
    op.Provincia = "TO";
    op.Telefono = "011 555 0101";
    op.Password = "Segreto7";
    op.SerialKey = 123456789;
    op.IsDebug = true;
    op.Accessi[5] = 0;
    op.Livello = {1, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1}; // level 2 only in 2 and 11
    op.SoloConPassword[3] = -1;
    RecordAlcune a;
    a.ServId = 1;
    a.CodPeriferica = 7;
    a.Settore = 2;
    a.Flag[2] = true;
    a.Flag[11] = true;
    op.Alcune = {a};
    NuovoOperatore = true;
    ASSERT_TRUE(SaveOperatore());
    EXPECT_TRUE(op.Password.isEmpty()) << "the clear password is not kept after the save";
    EXPECT_EQ(op.SerialKey, 0);
    EXPECT_FALSE(NuovoOperatore);

    RecordOperatore letto;
    ASSERT_TRUE(LoadOperatore("0042", letto, true));
    EXPECT_EQ(letto.NomeCompleto, "Bianchi Luca");
    EXPECT_EQ(letto.Indirizzo, "Via Roma 1");
    EXPECT_EQ(letto.Telefono, "011 555 0101");
    EXPECT_EQ(letto.Accessi[5], 0);
    EXPECT_EQ(letto.Accessi[6], -1);
    EXPECT_TRUE(letto.IsDebug);
    EXPECT_EQ(letto.Livello, op.Livello);
    EXPECT_EQ(letto.SoloConPassword[3], -1);
    ASSERT_EQ(letto.NumAlcune(), 1);
    EXPECT_EQ(letto.Alcune[0].Settore, 2);
    EXPECT_EQ(letto.Alcune[0].Flag, a.Flag);
    EXPECT_TRUE(letto.Password.isEmpty());
    EXPECT_TRUE(VerificaPasswordOperatore(letto, "segreto7")) << "letter case aside";
    EXPECT_FALSE(VerificaPasswordOperatore(letto, "segreto"));
    EXPECT_TRUE(VerificaChiave(letto.HashChiave, 123456789));
    EXPECT_FALSE(VerificaChiave(letto.HashChiave, 123456788));

    // Saved again unchanged (no new password typed): the stored secrets stay.
    CopiaOperatore(letto, OperatoreInModifica);
    ASSERT_TRUE(SaveOperatore());
    RecordOperatore ancora;
    LoadOperatore("0042", ancora, false);
    EXPECT_TRUE(VerificaPasswordOperatore(ancora, "SEGRETO7"));
    EXPECT_TRUE(VerificaChiave(ancora.HashChiave, 123456789));
    EXPECT_TRUE(ancora.Alcune.isEmpty()) << "read without rights";
}

// The file never holds a password or a key serial in any form the program could turn back.
TEST_F(ArchivioOperatori, StoredRowNeverContainsThePasswordOrKeySerial) {
    Salva("0007", "Pippo1234", "Verdi", "Ada", 987654321);
    QFile f(PercorsoOperatori());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    for (const QByteArray& segreto :
         {QByteArray("Pippo1234"), QByteArray("PIPPO1234"), QByteArray("987654321"),
          links::CriptaTesto("Pippo1234").toLatin1(), links::CriptaTesto("987654321").chopped(1).toLatin1()})
        EXPECT_EQ(file.indexOf(segreto), -1) << segreto.toHex().constData();
    Database db = Database::Open(PercorsoOperatori(), true);
    Recordset rs =
        db.OpenRecordset("SELECT HashPassword, HashChiave FROM operatori", RecordsetType::Snapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.Field("HashPassword").toString().startsWith("pbkdf2-sha256$1000$"));
    // Two saves of one password never store the same text: every hash has its own salt.
    EXPECT_NE(HashPassword("Pippo1234"), HashPassword("Pippo1234"));
}

TEST_F(ArchivioOperatori, CodesCompareWithoutCaseAndUnknownCodesCarryNoRights) {
    Salva("ab12", "pw");
    LoadListaOperatori();
    EXPECT_TRUE(IsOperatoreInLista("AB12"));
    EXPECT_FALSE(IsOperatoreInLista("AB13"));
    RecordOperatore op;
    EXPECT_TRUE(LoadOperatore("AB12", op, true));
    EXPECT_EQ(op.Cognome, "Rossi");
    EXPECT_EQ(op.CodOperatore, "ab12") << "the code as stored";

    RecordOperatore ignoto;
    EXPECT_FALSE(LoadOperatore("9999", ignoto, true));
    EXPECT_EQ(ignoto.Cognome, "9999");
    EXPECT_TRUE(std::all_of(ignoto.Accessi.begin(), ignoto.Accessi.end(), [](int a) { return a == 0; }));
    EXPECT_TRUE(std::all_of(ignoto.Livello.begin(), ignoto.Livello.end(), [](int l) { return l == 0; }));
    EXPECT_FALSE(VerificaPasswordOperatore(ignoto, "")) << "no password matches an operator that has none";

    RecordOperatore nessuno;
    EXPECT_TRUE(LoadOperatore("0000", nessuno, true));
    EXPECT_TRUE(nessuno.Cognome.isEmpty());
}

TEST_F(ArchivioOperatori, DirectoryIsSortedAndMarksRightZero) {
    Salva("0003", "a", "Zeta", "Uno");
    Salva("0001", "b", "Alfa", "Due");
    InitOperatore(OperatoreInModifica);
    OperatoreInModifica.CodOperatore = "0002";
    OperatoreInModifica.Cognome = "Beta";
    OperatoreInModifica.Accessi[0] = 0;
    NuovoOperatore = true;
    ASSERT_TRUE(SaveOperatore());
    LoadListaOperatori();
    ASSERT_EQ(ListaOperatori.size(), 3);
    EXPECT_EQ(ListaOperatori[0].Riga, "0001 Alfa Due");
    EXPECT_EQ(ListaOperatori[1].Codice, "0002");
    EXPECT_FALSE(ListaOperatori[1].DirittoOperatori);
    EXPECT_TRUE(ListaOperatori[2].DirittoOperatori);
}

// Deleting takes the operator's level-2 entries too: a new operator given the code starts with
// none. The code is bound, so a quote in it deletes nobody else.
TEST_F(ArchivioOperatori, DeleteTakesTheEntriesAndBindsTheCode) {
    Salva("0005", "pw");
    Salva("0006", "pw");
    Database db = Database::Open(PercorsoOperatori());
    ASSERT_TRUE(db.Execute("INSERT INTO alcune (CodOperatore, ServId, CodPeriferica, Settore, TIDE) "
                           "VALUES ('0005', 1, 3, 0, '11111111111111')"));
    db.Close();
    LoadListaOperatori();
    CodOperatoreScelto = "0' OR '1'='1";
    EXPECT_TRUE(DelOperatore());
    LoadListaOperatori();
    EXPECT_EQ(ListaOperatori.size(), 2);

    CodOperatoreScelto = "0005";
    TogliOperatoreLista();
    ASSERT_TRUE(DelOperatore());
    Salva("0005", "nuova");
    RecordOperatore op;
    LoadOperatore("0005", op, true);
    op.Livello.fill(2);
    Database d = Database::Open(PercorsoOperatori());
    LoadAlcune(d, op);
    EXPECT_EQ(op.NumAlcune(), 0);
    EXPECT_EQ(ListaOperatori.size(), 2);
}

// An operator whose only level-2 categories lie among 9..13 has its entries loaded; rows with a
// Null key or TIDE are skipped, a short TIDE is padded.
TEST_F(ArchivioOperatori, EntriesLoadForAnyLevelTwoCategory) {
    Database db = Database::Open(PercorsoOperatori());
    ASSERT_TRUE(db.Execute("INSERT INTO operatori (codOperatore, Cognome, Accessi, Nessuna) "
                           "VALUES ('0009', 'Neri', '1', '11111111111112')"));
    ASSERT_TRUE(
        db.Execute("INSERT INTO alcune (CodOperatore, ServId, CodPeriferica, Settore, TIDE) VALUES "
                   "('0009', 1, 4, 1, '00000000000001'), ('0009', 1, 5, 0, NULL), ('0009', 1, 6, 0, '1')"));
    db.Close();
    RecordOperatore op;
    ASSERT_TRUE(LoadOperatore("0009", op, true));
    ASSERT_EQ(op.NumAlcune(), 2);
    EXPECT_TRUE(GetFlagAlcune(14, op.Alcune[0]));
    EXPECT_TRUE(GetFlagAlcune(1, op.Alcune[1]));
    EXPECT_FALSE(GetFlagAlcune(2, op.Alcune[1]));
}

// An older file: scrambled password and key serial, a Nessuna too narrow for 14 characters, an
// alcune table without Settore. Opening it adds what is missing, moves the secrets to hashes once
// and clears the old columns; a save widens the narrow column; no operator and no entry is lost.
TEST_F(ArchivioOperatori, OlderFileIsUpgradedWithoutLosingData) {
    QFile::remove(PercorsoOperatori());
    platform::dao::Schema vecchio;
    vecchio.FileName = "operator.mdb";
    vecchio.Statements
        << "CREATE TABLE operatori (codOperatore TEXT(4), Cognome TEXT(30), Nome TEXT(30), "
           "[Password] TEXT(20), Accessi TEXT(28), Nessuna TEXT(4), SerialKey TEXT(20))"
        << "CREATE TABLE alcune (CodOperatore TEXT(4), ServId SHORT, CodPeriferica SHORT, TIDE TEXT(14))";
    ASSERT_TRUE(platform::dao::CreateFromSchema(PercorsoOperatori(), vecchio));
    Database db = Database::Open(PercorsoOperatori());
    ASSERT_TRUE(
        db.Execute("INSERT INTO operatori VALUES ('0001', 'Gialli', 'Eva', ?, ?, '1:2<', ?)",
                   {links::CriptaTesto("Vecchia"), QString(28, '1'), links::CriptaTesto("4242").chopped(1)}));
    ASSERT_TRUE(db.Execute("INSERT INTO operatori VALUES ('0002', 'Blu', 'Ugo', ?, '1', '2', NULL)",
                           {links::CriptaTesto("altra")}));
    ASSERT_TRUE(db.Execute("INSERT INTO alcune VALUES ('0002', 1, 9, '1')"));
    db.Close();

    LoadListaOperatori();
    ASSERT_EQ(ListaOperatori.size(), 2);
    Database dopo = Database::Open(PercorsoOperatori(), true);
    Recordset rs =
        dopo.OpenRecordset("SELECT * FROM operatori ORDER BY codOperatore", RecordsetType::Snapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.IsNull("Password"));
    EXPECT_TRUE(rs.IsNull("SerialKey"));
    EXPECT_TRUE(VerificaPassword(rs.Field("HashPassword").toString(), "VECCHIA"));
    EXPECT_TRUE(VerificaChiave(rs.Field("HashChiave").toString(), 4242));
    rs.Close();
    dopo.Close();

    RecordOperatore blu;
    ASSERT_TRUE(LoadOperatore("0002", blu, true));
    ASSERT_EQ(blu.NumAlcune(), 1) << "the entry survives the new Settore column";
    EXPECT_EQ(blu.Alcune[0].CodPeriferica, 9);
    EXPECT_EQ(blu.Alcune[0].Settore, 0);

    // A 14-character Nessuna does not fit TEXT(4): the column is widened and every row kept.
    RecordOperatore eva;
    ASSERT_TRUE(LoadOperatore("0001", eva, true));
    EXPECT_EQ(eva.Livello[1], 0);
    CopiaOperatore(eva, OperatoreInModifica);
    OperatoreInModifica.Livello[13] = 0;
    ASSERT_TRUE(SaveOperatore()) << Log().join("\n").toStdString();
    RecordOperatore eva2, blu2;
    LoadOperatore("0001", eva2, true);
    LoadOperatore("0002", blu2, true);
    EXPECT_EQ(CodificaNessuna(eva2), "1:2<1111111110");
    EXPECT_EQ(blu2.Livello[0], 2) << "the other operator's levels are not dropped";
    EXPECT_TRUE(VerificaPasswordOperatore(eva2, "vecchia"));
}

TEST_F(ArchivioOperatori, DataSheetPrintsOnChannelThree) {
    Salva("0011", "pw", "Marrone", "Ivo");
    CodOperatoreStampa = "0011";
    StampaOperatore();
    const QStringList righe = stampa->Righe(3);
    ASSERT_GE(righe.size(), 8);
    EXPECT_TRUE(righe.contains(platform::TestiLingua::Istanza().Testo(397) + " 0011"));
    EXPECT_TRUE(righe.contains(platform::TestiLingua::Istanza().Testo(379) + " Marrone Ivo"));
    EXPECT_FALSE(righe.join("").contains("pw"));
}

} // namespace

namespace {

// The station's own count: a hash made with it carries it and verifies; a damaged or foreign text
// never does.
TEST(SegretiOperatore, HashesCarryTheirIterationCountAndRefuseDamagedTexts) {
    ASSERT_EQ(IterazioniHash, IterazioniPredefinite);
    const QString h = HashPassword("Parola9");
    EXPECT_TRUE(h.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(IterazioniPredefinite)));
    EXPECT_TRUE(VerificaPassword(h, " parola9 "));
    QString alterato = h;
    alterato[alterato.size() - 3] = alterato[alterato.size() - 3] == 'A' ? 'B' : 'A';
    for (const QString& falso : {alterato, QString(), QStringLiteral("Parola9"),
                                 QStringLiteral("pbkdf2-sha256$0$AA==$AA=="), QStringLiteral("md5$1$a$b")})
        EXPECT_FALSE(VerificaPassword(falso, "Parola9")) << falso.toStdString();
    EXPECT_TRUE(HashChiave(1).isEmpty());
    EXPECT_FALSE(VerificaChiave(HashChiave(12), 0));
}

} // namespace
