/*
 * Turns the operator being edited into form data and back, checks codes and passwords, builds and
 * stores the target lists of the command categories, and lists operators on screen and paper. The
 * editing functions share OperatoreInModifica: CaricaModuloOperatore must fill it first,
 * RegistraAlcune changes its entries, and SalvaModuloOperatore copies the form over it and stores
 * it. Categories count from 0 here, while GetFlagAlcune counts from 1. Targets travel as one
 * packed integer, built by DatoAlcune and taken apart in RegistraAlcune.
 */
#include "operators/AmministrazioneOperatori.h"

#include "actuators/ServiziAttuatori.h"
#include "core/Utilita.h"
#include "links/Links.h"
#include "operators/ArchivioOperatori.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"
#include "platform/Printing.h"
#include "platform/dao/Dao.h"

#include <QFileInfo>

#include <algorithm>

namespace operators {

// One maximum length for each box, in box order. The first seven equal the text widths of the
// operatori table, and ApplicaModuloOperatore cuts the typed text to them.
const std::array<int, NumDescrizioni> LunghezzeDescrizione = {30, 30, 40, 6, 30, 4, 16, 10, 10, 20};

namespace {

constexpr int CanaleSchede = 3;
constexpr int CategorieTesti[NumCategorie] = {283, 284, 285, 286, 359, 358, 605,
                                              606, 607, 627, 628, 629, 630, 557};

size_t U(int i) {
    return static_cast<size_t>(i);
}

// QChar also counts letters and digits of other scripts, so the ASCII bound is needed as well.
bool CarattereCodice(QChar c) {
    return c.unicode() < 128 && (c.isDigit() || c.isLetter());
}

// Nodes count from 1, so element 0 is not searched; the size test covers a count larger than the
// list.
bool EsisteNodo(std::initializer_list<links::TipoLink> tipi) {
    for (int n = 1; n <= links::NumNodiLinks && n < links::NodiLinks.size(); ++n)
        if (std::find(tipi.begin(), tipi.end(), links::NodiLinks[n].Tipo) != tipi.end()) return true;
    return false;
}

// Which panels a category targets, and whether by sector.
bool PerifericaDellaCategoria(int categoria, int tipo) {
    // Categories 6 to 8 end up false: they target cameras, which VociDisponibiliAlcune lists
    // without coming here.
    if (categoria <= 3) return true;
    if (categoria == 4) return panels::IsTarvesco(tipo);
    if (categoria == 5) return panels::IsTarvesco(tipo) || panels::IsVendrasol(tipo);
    return categoria >= 9 && panels::IsZentar(tipo);
}

// Needs a list already sorted by the same key, which holds when each entry goes in through this
// function. The new entry lands after its equals: inserting b, A, a gives A, a, b.
template <class T, class Chiave> void InserisciStabile(QVector<T>& voci, const T& voce, Chiave chiave) {
    auto pos = std::upper_bound(voci.begin(), voci.end(), voce, [&](const T& a, const T& b) {
        return chiave(a).compare(chiave(b), Qt::CaseInsensitive) < 0;
    });
    voci.insert(pos, voce);
}

} // namespace

bool CodiceOperatoreValido(const QString& codice) {
    if (codice.size() != 4 || !std::all_of(codice.begin(), codice.end(), CarattereCodice)) return false;
    int valore = 0;
    // The first letter ends the number: "12AB" gives 12 and passes, "0A99" gives 0 and is refused.
    for (int i = 0; i < codice.size() && codice[i].isDigit(); ++i)
        valore = valore * 10 + codice[i].digitValue();
    return valore != 0 && !IsOperatoreInLista(codice);
}

ModuloOperatore CaricaModuloOperatore() {
    ModuloOperatore m;
    m.Nuovo = NuovoOperatore;
    RecordOperatore& op = OperatoreInModifica;
    if (NuovoOperatore) {
        // CodiceNessuno makes LoadOperatore reset the record without reading the file, with all
        // rights on. The chosen code is set afterwards because loading overwrites it.
        LoadOperatore(QString::fromLatin1(CodiceNessuno), op, true);
        op.CodOperatore = CodOperatoreScelto;
        m.Accesso.fill(true);
        // Categories 0 to 3 start as All. The others have neither box set, which
        // ApplicaModuloOperatore stores as level 2 if they stay that way.
        for (int i = 0; i <= 3; ++i)
            m.Tutte[U(i)] = true;
        return m;
    }
    LoadOperatore(CodOperatoreScelto, op, true);
    m.Descrizione = {op.Cognome,   op.Nome,     op.Indirizzo, op.Cap,    op.Citta,
                     op.Provincia, op.Telefono, QString(),    QString(), QString()};
    m.HaPassword = !op.HashPassword.isEmpty();
    for (int n = 0; n < NumAccessi; ++n)
        m.Accesso[U(n)] = op.Accessi[U(n)] != 0;
    // Level 1 sets All and 0 sets None; another level leaves both clear, which AlcuneAbilitato
    // takes as a selection of targets.
    for (int i = 0; i < NumCategorie; ++i) {
        m.SoloConPassword[U(i)] = op.SoloConPassword[U(i)] != 0;
        m.Tutte[U(i)] = op.Livello[U(i)] == 1;
        m.Nessuna[U(i)] = op.Livello[U(i)] == 0;
    }
    return m;
}

QString CaptionPannelloOperatore() {
    return QStringLiteral(" ") + platform::TestiLingua::Istanza().Testo(361) + QStringLiteral(" ") +
           OperatoreInModifica.CodOperatore;
}

int MotivoCodiceOperatore(const QString& codice) {
    // The order decides the message: a code in use also fails CodiceOperatoreValido, so testing
    // that first would report it as badly formed.
    if (codice.trimmed().isEmpty()) return TestoCodiceMancante;
    if (IsOperatoreInLista(codice)) return TestoCodiceInUso;
    return CodiceOperatoreValido(codice) ? 0 : TestoFormaCodice;
}

int MotivoRegistraNegato(const ModuloOperatore& m) {
    if (RegistraAbilitato(m)) return 0;
    const QString& p = m.Descrizione[BoxPassword];
    // Unequal boxes count as different even when one is empty; the other text is for two equal
    // boxes that are empty or blank.
    return p != m.Descrizione[BoxConferma] ? TestoPasswordDiverse : TestoPasswordMancante;
}

bool RegistraAbilitato(const ModuloOperatore& m) {
    const QString& p = m.Descrizione[BoxPassword];
    const QString& c = m.Descrizione[BoxConferma];
    if (p.isEmpty() && c.isEmpty()) return !m.Nuovo && m.HaPassword;
    // Trimming serves only the blank test: the password goes on with its spaces as typed.
    return p == c && !p.trimmed().isEmpty();
}

bool AlcuneAbilitato(const ModuloOperatore& m, int categoria) {
    return !m.Tutte[U(categoria)] && !m.Nessuna[U(categoria)];
}

void ApplicaModuloOperatore(const ModuloOperatore& m) {
    RecordOperatore& op = OperatoreInModifica;
    QString* campi[] = {&op.Cognome, &op.Nome,      &op.Indirizzo, &op.Cap,
                        &op.Citta,   &op.Provincia, &op.Telefono};
    for (int i = 0; i < 7; ++i)
        *campi[i] = m.Descrizione[U(i)].left(LunghezzeDescrizione[U(i)]);
    // Empty boxes keep the stored password and key: SaveOperatore hashes only what is typed.
    op.Password = RegistraAbilitato(m) ? m.Descrizione[BoxPassword] : QString();
    bool ok = false;
    const qlonglong chiave = m.Descrizione[BoxChiave].trimmed().toLongLong(&ok);
    // Zero means no new key, since SaveOperatore hashes only serials from 2 up. Empty or
    // non-numeric text, 0, 1 and values above INT32_MAX all end as 0; reading into 64 bits lets
    // the range be tested before narrowing.
    op.SerialKey = ok && chiave >= 2 && chiave <= INT32_MAX ? static_cast<std::int32_t>(chiave) : 0;
    for (int n = 0; n < NumAccessi; ++n)
        op.Accessi[U(n)] = m.Accesso[U(n)] ? -1 : 0;
    for (int i = 0; i < NumCategorie; ++i) {
        op.SoloConPassword[U(i)] = m.SoloConPassword[U(i)] ? -1 : 0;
        // All wins if both boxes are set. Neither gives 2, the level that makes LeggiOperatore
        // load the operator's entries.
        op.Livello[U(i)] = m.Tutte[U(i)] ? 1 : m.Nessuna[U(i)] ? 0 : 2;
    }
    op.NomeCompleto = op.Cognome + QLatin1Char(' ') + op.Nome;
}

bool SalvaModuloOperatore(const ModuloOperatore& m) {
    // A refused form leaves OperatoreInModifica untouched; after a failed write the record keeps
    // the form's values.
    if (!RegistraAbilitato(m)) return false;
    ApplicaModuloOperatore(m);
    return SaveOperatore();
}

VisibilitaImpOperatori CalcolaVisibilitaImpOperatori() {
    using links::TipoLink;
    VisibilitaImpOperatori v;
    v.Zentar = EsisteNodo({TipoLink::ZNT, TipoLink::TZN});
    v.Livello4 = EsisteNodo({TipoLink::TVC, TipoLink::TTV});
    v.Livello5 = EsisteNodo({TipoLink::TVC, TipoLink::TTV, TipoLink::VDS, TipoLink::TVD});
    v.Telecamere = EsisteNodo({TipoLink::TLC});
    return v;
}

int TestoCategoria(int categoria) {
    return categoria >= 0 && categoria < NumCategorie ? CategorieTesti[categoria] : 0;
}

bool CategoriaTelecamere(int categoria) {
    return categoria >= 6 && categoria <= 8;
}

int DatoAlcune(int servId, int codPeriferica, int settore) {
    // The sector has two decimal digits and the panel three: 12, 34 and 5 give 1203405. A sector
    // above 99 or a panel above 999 would run into the next field and be read back wrongly.
    return servId * 100000 + codPeriferica * 100 + settore;
}

QVector<VoceAlcune> VociDisponibiliAlcune(int categoria) {
    QVector<VoceAlcune> voci;
    const auto testo = [](const VoceAlcune& v) -> const QString& { return v.Testo; };
    if (categoria < 0 || categoria >= NumCategorie) return voci;
    if (CategoriaTelecamere(categoria)) {
        // Every channel of this station's own camera servers: "ss-cc description".
        for (int i = 1; i <= actuators::NumCamere && i < actuators::ListaCamere.size(); ++i) {
            const actuators::RecordCamera& c = actuators::ListaCamere[i];
            if (c.Cancellato || c.IdWks != links::WksLocale.IdWKS) continue;
            for (int k = 1; k <= c.NumCanali && k < c.Canali.size(); ++k)
                InserisciStabile(voci,
                                 {QStringLiteral("%1-%2 %3")
                                      .arg(c.idCamera, 2, 10, QLatin1Char('0'))
                                      .arg(k, 2, 10, QLatin1Char('0'))
                                      .arg(c.Canali[k].Descrizione),
                                  DatoAlcune(c.idCamera, k, 0)},
                                 testo);
        }
        return voci;
    }
    // Categories 4 and 5 target a panel as a whole, so even one with sectors gives a single entry
    // with sector 0.
    const bool perSettore = categoria <= 3 || categoria >= 9;
    for (int i = 1; i <= panels::NumPeriferiche && i < panels::ListaPeriferiche.size(); ++i) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
        if (p.Cancellata || (p.ServId == 0 && p.CodPeriferica == 0)) continue;
        if (!PerifericaDellaCategoria(categoria, p.tipo)) continue;
        // A panel with sectors gives one entry for each active sector and none for itself; with no
        // active sector it does not appear.
        if (perSettore && panels::HaSettori(p.tipo)) {
            for (int s = 1; s <= panels::MaxSettori; ++s)
                if (p.Settori[U(s)].Attivo)
                    InserisciStabile(voci,
                                     {p.descrizione + QLatin1Char(' ') + p.Settori[U(s)].Descrizione,
                                      DatoAlcune(p.ServId, p.CodPeriferica, s)},
                                     testo);
        } else {
            InserisciStabile(voci, {p.descrizione, DatoAlcune(p.ServId, p.CodPeriferica, 0)}, testo);
        }
    }
    return voci;
}

QVector<int> DatiSceltiAlcune(int categoria) {
    QVector<int> scelti;
    // GetFlagAlcune counts categories from 1 and answers false outside its range, so an invalid
    // category gives an empty list.
    for (const RecordAlcune& a : OperatoreInModifica.Alcune)
        if (GetFlagAlcune(categoria + 1, a)) scelti << DatoAlcune(a.ServId, a.CodPeriferica, a.Settore);
    return scelti;
}

void RegistraAlcune(int categoria, const QVector<int>& scelti) {
    if (categoria < 0 || categoria >= NumCategorie) return;
    QVector<RecordAlcune>& voci = OperatoreInModifica.Alcune;
    // Clearing first takes the flag from targets left out of the choice, while their other
    // categories stay. Entries without flags must remain in the list: ScriviAlcune deletes no
    // rows, so dropping one here would leave its old flags in the table.
    for (RecordAlcune& a : voci)
        a.Flag[U(categoria)] = false;
    for (int dato : scelti) {
        const int servId = dato / 100000, cod = dato % 100000 / 100, settore = dato % 100;
        auto it = std::find_if(voci.begin(), voci.end(), [&](const RecordAlcune& a) {
            return a.ServId == servId && a.CodPeriferica == cod && a.Settore == settore;
        });
        if (it == voci.end()) {
            voci.append(RecordAlcune{servId, cod, settore, {}});
            // Appending can move the vector's storage, so the iterator is taken again.
            it = voci.end() - 1;
        }
        it->Flag[U(categoria)] = true;
    }
}

QVector<RigaElencoOperatori> LoadElencoOperatori(bool alfabetico) {
    QVector<RigaElencoOperatori> righe;
    const QString percorso = platform::dao::ResolveFileName(PercorsoOperatori());
    // A missing file gives an empty list without an error in the log; a table that cannot be
    // opened is logged and also gives an empty list.
    if (!QFileInfo::exists(percorso)) return righe;
    platform::dao::Database db = platform::dao::Database::Open(percorso);
    platform::dao::Recordset rs =
        db.IsOpen() ? db.OpenRecordset(QStringLiteral("operatori"), platform::dao::RecordsetType::Snapshot)
                    : platform::dao::Recordset();
    if (!rs.IsOpen()) core::LogErrore(rs.LastError().Number, QStringLiteral("error LoadElencoOperatori"));
    const QString sp = QStringLiteral(" ");
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        RigaElencoOperatori r;
        r.Codice = sp + rs.Field(QStringLiteral("codOperatore")).toString();
        r.Nome = sp + rs.Field(QStringLiteral("Cognome")).toString();
        // With no Nome stored, the line ends after Cognome, without the closing space.
        if (!rs.IsNull(QStringLiteral("Nome")))
            r.Nome += sp + rs.Field(QStringLiteral("Nome")).toString() + sp;
        if (alfabetico)
            InserisciStabile(righe, r, [](const RigaElencoOperatori& x) -> const QString& { return x.Nome; });
        else
            InserisciStabile(righe, r,
                             [](const RigaElencoOperatori& x) -> const QString& { return x.Codice; });
    }
    rs.Close();
    db.Close();
    return righe;
}

bool StampanteSchedePronta() {
    return platform::Stampa::Istanza().InterrogaCanale(CanaleSchede) != 0;
}

void StampaElencoOperatori(const QVector<RigaElencoOperatori>& righe) {
    platform::PrimoErrore errori(0);
    errori.Passo([&] {
        platform::Stampa& stampa = platform::Stampa::Istanza();
        // A channel that did not open is not closed either, and nothing is printed.
        if (!stampa.ApriCanale(CanaleSchede)) return;
        const auto& testi = platform::TestiLingua::Istanza();
        stampa.StampaAColonna(CanaleSchede, 0, QStringLiteral(" ") + testi.Testo(382), false);
        stampa.StampaAColonna(CanaleSchede, 8, testi.Testo(378), true);
        stampa.StampaAColonna(CanaleSchede, 0, QString(), true);
        for (const RigaElencoOperatori& r : righe) {
            stampa.StampaAColonna(CanaleSchede, 0, r.Codice, false);
            // The name begins with a space, so printing at column 7 puts its first letter at
            // column 8, under the heading.
            stampa.StampaAColonna(CanaleSchede, 7, r.Nome, true);
        }
        stampa.ChiudiCanale(CanaleSchede);
    });
    if (errori) core::LogErrore(0, 22, errori.Numero(), QString());
}

bool PuoAmministrareOperatori() {
    return OperatoreCorrente.Accessi[0] != 0;
}

bool PuoElencareOperatori() {
    return OperatoreCorrente.Accessi[15] != 0;
}

} // namespace operators
