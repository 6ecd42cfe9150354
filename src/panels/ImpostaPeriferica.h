#pragma once
// What the panel settings windows decide without widgets: which panel types the links offer, how a
// type shapes the settings window, the row texts of its lists, the numbers proposed for new
// sensors, the usage-code rule, deletions of zones and elements, and the registration of the
// edited panel.
#include "panels/RecordPeriferica.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace panels {

// The link kinds present at this station (links::Link...Presente), one per family.
struct FamiglieRaggiungibili {
    bool Ruvex = false;     // RVX line or TCP module
    bool Tarvesco = false;  // TVC line or TTV module
    bool Zentar = false;    // ZNT line or TZN module
    bool Vendrasol = false; // VDS line or TVD module
    bool Radio = false;     // RFT line or TRF module
    bool LineaRvx = false;  // an RVX serial line itself: remote commands and auxiliary inputs
};
FamiglieRaggiungibili FamiglieStazione(); // from the link globals
bool TipoOfferto(int tipo, const FamiglieRaggiungibili& f);
QString CaptionTipo(int tipo); // the option caption of a panel type

// Caption of the panel's outputs (557 names a button of the command windows).
constexpr int TestoUsciteCentrale = 724;
constexpr int TestoCodiceUsoQuattroCifre = 40;   // "The access code is four digits (0-9)"
constexpr int TestoSettoreDaA = 42;              // "A sector from 1 to %1"
constexpr int TestoPerifericaNonRegistrata = 44; // "The panel was not saved ..."
constexpr int TestoNumeroInUso = 49;             // "Number %1 is already in use"
constexpr int TestoZoneAlMassimo = 30;           // "At most %1 zones in a panel"
constexpr int TestoSettoreNonAbilitato = 31;     // "Sector %1 is not enabled: ..."

enum class Mostra { Nascosto, Visibile, Invariato };

// How a panel type shapes the settings window.
struct LayoutTipo {
    bool CodiceUso = false;
    bool Settori = false; // SettoriButton and PerSettore
    bool ReleCentrale = false;
    int TestoRele = TestoUsciteCentrale;
    Mostra ReleCentrale12 = Mostra::Invariato; // AbilitaReleCentrale1 and 2
    bool TelecomandiAusiliari = false;         // FrmTelecomandi and FrmIngressiAusiliari
    bool TrasmDevice = false;
    bool Sensori = false;
    bool ListaSlot = false;
    bool Tab2 = true;     // enabled, with text 465; otherwise disabled with no caption
    bool TabZone = false; // tabs 3 and 4
};
LayoutTipo GetLayoutTipo(int tipo, bool lineaRvx);

int MaxSensoreImp(int tipo);    // highest sensor number the settings window lists: 999 for type 11
int MaxSensorePrompt(int tipo); // highest number the new-sensor prompt accepts
inline int CifreSensore(int massimo) {
    return massimo < 100 ? 2 : 3;
}

// One row of a list: its text and its item data. The lists keep their rows sorted by text.
struct RigaLista {
    QString Testo;
    int Dato = 0;
};
QVector<RigaLista> Ordinate(QVector<RigaLista> righe);

QVector<RigaLista> RigheSensori(const RecordPeriferica& p, int tipo, bool perSettore);
QVector<RigaLista> RigheZone(const RecordPeriferica& p);     // zone-list panels
QVector<RigaLista> RigheElementi(const RecordPeriferica& p); // elements of every zone
QVector<RigaLista> RigheAttuazioni(const RecordPeriferica& p);
QStringList RigheSlot(const RecordPeriferica& p);
// Characters 8..10 of an element or actuation row: the element number.
int NumeroElementoRiga(const QString& riga);

// The number proposed for a new sensor after the sorted rows of the sensor list; above the type's
// highest number the first free one, else the highest + 1 (which the caller refuses).
int NuovoNumSensore(const QVector<RigaLista>& righe, const RecordPeriferica& p, int tipo);

// Usage code: cut to 4 characters while typed, zeros on the left to 4 when left.
QString TagliaCodiceUso(const QString& testo);

void CancellaSensore(RecordPeriferica& p, int numero);
void CancellaElementoZona(RecordPeriferica& p, int zona, int elemento);
void CancellaElementoAttuazione(RecordPeriferica& p, int attuazione, int elemento);
// The zone's entry freed together with its elements, so none of them is stored or listed again.
void CancellaZona(RecordPeriferica& p, int zona);

// Sector 0 takes the panel's own description, usage code, notes and map position.
void CompletaSettoreZero(RecordPeriferica& p);

// The one place where a registered panel (RegPeriferica, DownloadPeriferiche.h) is announced to
// the connected stations.
void AnnunciaPeriferica(const RecordPeriferica& p);

// The panel whose deletion or data sheet waits for confirmation.
extern QString ServIdScelto;        // two digits
extern QString CodPerifericaScelta; // three digits
// Deletes the chosen panel: its databases, its link assignments, its entry marked deleted.
void CancellaPerifericaScelta();

// Rows of the panel list window: this station's live panels, "000 descrizione", item data the
// index in ListaPeriferiche, sorted.
QVector<RigaLista> RighePeriferiche();

} // namespace panels
