/*
 * Builds panel records in memory and turns a record into text that can be compared line by line.
 * Base clears a record, sizes its lists for the type and fills the panel-row fields; the per-type
 * builders call it and then add sensors, zones, outputs and triggers through the small helpers.
 * They return the record by value and leave saving to the caller. Stampa walks such a record and
 * writes labelled lines, choosing the parts by type. Sensor, zone, output and trigger lists are
 * read from index 1, so their entry 0 is only a filler.
 */
#pragma once
// Sample panels of every family and a text dump of what a panel stores, for round trips.
#include "commands/DatabaseUscite.h"
#include "panelcomm/Indirizzi.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"

#include <QStringList>

namespace testpanels {

using namespace panels;

inline panels::RecordAutomatico Trigger(int evento, int codice, int settore, const char* elemento = "0000000",
                                        bool tutte = false) {
    panels::RecordAutomatico a;
    a.TipoEvento = evento;
    a.CodPeriferica = codice;
    a.Settore = settore;
    panelcomm::DecodificaIndirizzoElemento(QString::fromLatin1(elemento), a.Elemento);
    a.PerTutteLeZone = tutte;
    return a;
}

// A template because outputs, remote commands, transmission devices and actuation elements all
// carry the same NumAutomatici and Automatici pair. The count goes up first, as both the new size
// and the index come from it: a count of 0 becomes 1, the list gets two entries and the trigger
// lands at index 1.
template <class Punto> void AggiungiTrigger(Punto& punto, const panels::RecordAutomatico& a) {
    ++punto.NumAutomatici;
    punto.Automatici.resize(punto.NumAutomatici + 1);
    punto.Automatici[punto.NumAutomatici] = a;
}

inline void Punto(panels::RecordRele& r, bool abilitato, bool disAuto, bool polarita,
                  const QString& descrizione, int icone) {
    r.Abilitato = abilitato;
    r.DisAuto = disAuto;
    r.Polarita = polarita;
    r.Descrizione = descrizione;
    r.Vuoto = false;
    r.TipoIcone = icone;
}

inline void Sensore(RecordSensore& s, int n, const QString& descrizione, int tipo) {
    // Comes before the assignments, so that whatever it resets cannot undo the sample values. What
    // is not assigned here, such as maps 3 and 4, stays as this call leaves it and is dumped as
    // well.
    clearsensore(n, s);
    s.Descrizione = descrizione;
    s.NTipo = tipo;
    s.Settore = 2;
    s.Livello = 1;
    s.RichiestoAck = true;
    s.Azione1 = "chiamare";
    s.Zona = 3;
    s.Mappe[1] = {"piano1.bmp", 10.5f, 20.25f};
    s.Mappe[2] = {"piano2.bmp", 30, 40};
    s.TIDE[2] = "0100";
    s.NumSeriale = "12345678";
}

inline RecordPeriferica Base(int servId, int codice, int tipo) {
    RecordPeriferica p;
    clearperiferica(servId, codice, p);
    p.tipo = tipo;
    // Needs the type already in the record, since it gets nothing else to size the lists from. A
    // caller that changes tipo later has to call it again.
    panels::DimensionaPeriferica(p);
    p.NumSlot = NumSlotTipo(tipo);
    p.descrizione = QString("Centrale %1").arg(codice);
    p.breve = "BR";
    p.locazione = "Via Roma";
    p.note = "note\nsu due righe";
    p.coduso = "1010";
    p.MappaTop = 55.5f;
    p.MappaLeft = 66;
    p.AbilitaReleCentrale1 = true;
    p.Telecomandi = true;
    // The stamp is the time followed by day, month and year without a separator: 10:20:30 on 1
    // February 2024.
    p.UltimaModifica = "10:20:3001022024";
    p.Settori[0].Attivo = !HaSettori(tipo);
    return p;
}

// Type 1: sectors, own sensors with a gap, an auxiliary input, outputs and remote commands.
inline RecordPeriferica Ruvex(int servId, int codice) {
    RecordPeriferica p = Base(servId, codice, 1);
    p.IngressiAusiliari = true;
    p.Ausiliare[2] = {true, 3, true, false};
    for (int i = 1; i <= 8; ++i) {
        p.Settori[i].Descrizione = QString("Settore %1").arg(i);
        // Sectors 1, 3, 5 and 7 are active and the even ones are not, so both values pass through
        // the round trip; MappaTop equals the sector number, which makes swapped rows show.
        p.Settori[i].Attivo = i % 2 == 1;
        p.Settori[i].CodiceUso = "0101";
        p.Settori[i].NoteSett = "n";
        p.Settori[i].MappaTop = float(i);
    }
    NewSensore(3, p);
    Sensore(p.Sensori[1], 1, "Porta", 4);
    Sensore(p.Sensori[3], 3, "Finestra", 62);
    // The list now reaches 142 with sensors 1, 3 and 142 filled, and a save writes three rows for
    // it. Type 0 still counts as a sensor: a free entry is marked by -1.
    NewSensore(142, p);
    Sensore(p.Sensori[142], 142, "Ausiliare 2", 0);
    Punto(p.ListaRele[1], true, true, true, "Sirena", 2);
    p.ListaRele[99].Descrizione = "Ultima";
    AggiungiTrigger(p.ListaRele[1], Trigger(5, codice, 2, "0900012"));
    AggiungiTrigger(p.ListaRele[1], Trigger(6, 0, 0, "0000000", true));
    p.ListaTelecomandi[2].Abilitato = true;
    p.ListaTelecomandi[2].Descrizione = "Apri";
    AggiungiTrigger(p.ListaTelecomandi[2], Trigger(40, codice, 1));
    return p;
}

// Type 3: a slot of eight sensors and a slot of two lines with zone names and module sensors.
inline RecordPeriferica Tarvesco(int servId, int codice) {
    RecordPeriferica p = Base(servId, codice, 3);
    // s1 and s2 refer to entries of p.Slot, so that list must not be resized while they are in
    // use.
    RecordSlot& s1 = p.Slot[1];
    s1.descrizione = "Scheda 1";
    s1.Canale1 = "A";
    s1.Canale2 = "B";
    Sensore(s1.Sensori[2], 2, "Fisso 2", 7);
    Sensore(s1.Sensori[8], 8, "Fisso 8", 8);
    RecordSlot& s2 = p.Slot[2];
    s2.Tipo = 1;
    s2.Attivo = false;
    s2.CodEprom = "xab";
    s2.Linee[1].descrizione = "Linea uno";
    s2.Linee[1].NumZone = "3";
    // Entry 0 is a filler and zone 2 has no name, so an empty name between two named zones is part
    // of the sample.
    s2.Linee[1].Zone = {QString(), "Zona 1", QString(), "Zona 3"};
    s2.Linee[2].attiva = false;
    NewSensoreAna(2, 2, 1, 1, p);
    Sensore(s2.Linee[1].Moduli[1].Sensori[1], 1, "M1", 1);
    Sensore(s2.Linee[1].Moduli[1].Sensori[2], 2, "M2", 2);
    NewSensoreAna(3, 2, 2, 2, p);
    Sensore(s2.Linee[2].Moduli[2].Sensori[3], 3, "M3", 3);
    p.ListaRele[5].Descrizione = "Luce";
    return p;
}

// Type 9: eight sectors and 68 outputs.
inline RecordPeriferica Zentar(int servId, int codice) {
    RecordPeriferica p = Base(servId, codice, 9);
    for (int i = 1; i <= 8; ++i)
        p.Settori[i].Descrizione = QString("Area %1").arg(i);
    NewSensore(1, p);
    Sensore(p.Sensori[1], 1, "Volumetrico", 10);
    p.ListaRele[68].Descrizione = "Uscita 68";
    p.ListaRele[68].Abilitato = true;
    return p;
}

// Type 11: a zone list with elements and a free zone, outputs, transmission devices and
// actuations, with triggers.
inline RecordPeriferica Vendrasol(int servId, int codice) {
    RecordPeriferica p = Base(servId, codice, 11);
    NewZona(3, p);
    // The zone number, 10, differs from the list index, 1, so a mix-up of the two shows in the
    // dump.
    p.Zone[1] = {10, 1, "Ingresso", 3, {}, 0};
    // Leaves only the filler at index 0, in step with the count of 0 above; NewElementoZona then
    // adds the elements from 1 up.
    p.Zone[1].Elementi = {RecordSensore{}};
    p.Zone[3] = {30, 3, "Magazzino", 0, {}, 0};
    p.Zone[3].Elementi = {RecordSensore{}};
    NewElementoZona(1, 2, p);
    Sensore(p.Zone[1].Elementi[1], 1, "E1", 5);
    Sensore(p.Zone[1].Elementi[2], 2, "E2", 6);
    NewElementoZona(3, 1, p);
    Sensore(p.Zone[3].Elementi[1], 1, "E3", 7);
    p.ListaRele[2].Descrizione = "Uscita V";
    Punto(p.ListaTrasmDevice[5], true, false, false, "Combinatore", 1);
    AggiungiTrigger(p.ListaTrasmDevice[5], Trigger(12, codice, 0, "0201001"));
    // Makes room for three elements in actuation 1. Elements 1 and 3 are filled and 2 is not, a
    // gap that has to survive the round trip.
    NewElementiAttuazioni(1, 3, p);
    p.Attuazioni[1].IdAttuazione = 7;
    p.Attuazioni[1].IdxAttuazione = 1;
    Punto(p.Attuazioni[1].Elementi[1], true, true, false, "Serranda", 0);
    Punto(p.Attuazioni[1].Elementi[3], false, false, false, "Cancello", 4);
    AggiungiTrigger(p.Attuazioni[1].Elementi[3], Trigger(97, codice, 0));
    return p;
}

// Type 12: nothing but the panel row and its points.
inline RecordPeriferica Radio(int servId, int codice) {
    RecordPeriferica p = Base(servId, codice, 12);
    p.ListaTelecomandi[5].Descrizione = "Radio 5";
    return p;
}

// ---- what a panel stores, as text ----------------------------------------------------------

inline QString Testo(const RecordSensore& s) {
    QStringList t{QString::number(s.NumSensore),
                  s.Descrizione,
                  QString::number(s.NTipo),
                  QString::number(s.Settore),
                  QString::number(s.Livello),
                  QString::number(s.RichiestoAck),
                  s.Azione1,
                  s.Azione2,
                  QString::number(s.Zona),
                  s.NumSeriale};
    for (int i = 1; i <= 4; ++i)
        t << s.Mappe[i].Mappa << QString::number(s.Mappe[i].MappaLeft)
          << QString::number(s.Mappe[i].MappaTop);
    for (int i = 1; i <= 5; ++i)
        t << s.TIDE[i];
    return t.join('|');
}

// The count goes first, so lists of different length differ at that line. Free entries up to n are
// written too, so a gap must come back in the same place; l needs at least n + 1 entries.
inline void Sensori(QStringList& d, const QString& dove, const QVector<RecordSensore>& l, int n) {
    d << QString("%1 sensori %2").arg(dove).arg(n);
    for (int i = 1; i <= n; ++i)
        d << dove + ' ' + Testo(l[i]);
}

// Writes no count, and nothing at all for n = 0, so a lost or extra trigger shows as a missing or
// added line.
inline void Triggers(QStringList& d, const QString& dove, const panels::ListaAutomatici& l, int n) {
    for (int i = 1; i <= n; ++i)
        d << QString("%1 trigger %2|%3|%4|%5|%6")
                 .arg(dove)
                 .arg(l[i].TipoEvento)
                 .arg(l[i].CodPeriferica)
                 .arg(l[i].Settore)
                 .arg(l[i].Elemento.Codice)
                 .arg(l[i].PerTutteLeZone);
}

inline QString Testo(const panels::RecordRele& r) {
    return QString("%1|%2|%3|%4|%5")
        .arg(r.Abilitato)
        .arg(r.DisAuto)
        .arg(r.Polarita)
        .arg(r.Descrizione)
        .arg(r.TipoIcone);
}

// PathDB and IndiceLista are not part of the dump, so a test that needs them checks them on its
// own.
inline QStringList Stampa(const RecordPeriferica& p) {
    QStringList d;
    // The four texts go into one arg call, which fills %3 to %6 together, so a percent sign in one
    // of them is not taken as a placeholder for the next.
    d << QString("%1|%2|%3|%4|%5|%6|%7")
             .arg(p.ServId)
             .arg(p.CodPeriferica)
             .arg(p.descrizione, p.breve, p.locazione, p.coduso)
             .arg(p.tipo);
    d << QString("flag %1%2%3%4 aus %5")
             .arg(p.AbilitaReleCentrale)
             .arg(p.AbilitaReleCentrale1)
             .arg(p.AbilitaReleCentrale2)
             .arg(p.Telecomandi)
             .arg(p.IngressiAusiliari);
    for (int k = 1; k <= 5; ++k)
        d << "ausiliare " + GetAusiliare(p, k);
    d << p.note << QString("%1 %2 %3").arg(p.MappaTop).arg(p.MappaLeft).arg(p.UltimaModifica);
    // Starts at 0: sector 0 is dumped for every type although a save does not store it, so an
    // expected record has to pass through CopyPeriferica before it is compared.
    for (int i = 0; i <= NumSettoriTipo(p.tipo); ++i) {
        const RecordSettore& s = p.Settori[i];
        d << QString("settore %1 %2|%3|%4|%5|%6|%7")
                 .arg(i)
                 .arg(s.Descrizione, s.CodiceUso)
                 .arg(s.Attivo)
                 .arg(s.NoteSett)
                 .arg(s.MappaTop)
                 .arg(s.MappaLeft);
    }
    // Type 11 keeps its sensors as elements of its zones, dumped further down.
    if (!IsVendrasol(p.tipo)) Sensori(d, "propri", p.Sensori, p.NumSensori);
    if (IsTarvesco(p.tipo)) {
        d << QString("slot %1").arg(p.NumSlot);
        for (int s = 1; s <= p.NumSlot; ++s) {
            const RecordSlot& sl = p.Slot[s];
            d << QString("slot %1 %2|%3|%4|%5|%6|%7")
                     .arg(s)
                     .arg(sl.descrizione, sl.CodEprom)
                     .arg(sl.Attivo)
                     .arg(sl.Tipo)
                     .arg(sl.Canale1, sl.Canale2);
            for (int i = 1; i <= 8; ++i)
                d << QString("fisso %1 ").arg(s) + Testo(sl.Sensori[i]);
            for (int l = 1; l <= 2; ++l) {
                const RecordLinea& li = sl.Linee[l];
                d << QString("linea %1.%2 %3|%4|%5")
                         .arg(s)
                         .arg(l)
                         .arg(li.attiva)
                         .arg(li.descrizione, li.NumZone);
                for (int z = 1; z < li.Zone.size(); ++z)
                    d << QString("zona %1.%2.%3 %4").arg(s).arg(l).arg(z).arg(li.Zone[z]);
                for (int m = 1; m <= 2; ++m)
                    Sensori(d, QString("modulo %1.%2.%3").arg(s).arg(l).arg(m), li.Moduli[m].Sensori,
                            li.Moduli[m].NumSensori);
            }
        }
    }
    if (IsVendrasol(p.tipo)) {
        d << QString("zone %1").arg(p.NumZone);
        for (int z = 1; z <= p.NumZone; ++z) {
            const RecordZonaElementi& zo = p.Zone[z];
            d << QString("zona %1 %2|%3|%4|%5")
                     .arg(z)
                     .arg(zo.NumZona)
                     .arg(zo.IdxZona)
                     .arg(zo.Descrizione)
                     .arg(zo.TipoIcone);
            Sensori(d, QString("elementi %1").arg(z), zo.Elementi, zo.NumElementi);
        }
        for (int i = 1; i <= 99; ++i) {
            d << QString("trasm %1 ").arg(i) + Testo(p.ListaTrasmDevice[i]);
            Triggers(d, QString("trasm %1").arg(i), p.ListaTrasmDevice[i].Automatici,
                     p.ListaTrasmDevice[i].NumAutomatici);
        }
        d << QString("attuazioni %1").arg(p.NumAttuazioni);
        for (int a = 1; a <= p.NumAttuazioni; ++a) {
            const RecordAttuazione& at = p.Attuazioni[a];
            d << QString("attuazione %1 %2|%3|%4")
                     .arg(a)
                     .arg(at.IdAttuazione)
                     .arg(at.IdxAttuazione)
                     .arg(at.NumElementi);
            for (int e = 1; e <= at.NumElementi; ++e) {
                d << QString("elemento %1.%2 %3 %4")
                         .arg(a)
                         .arg(e)
                         .arg(at.Elementi[e].Vuoto)
                         .arg(Testo(at.Elementi[e]));
                Triggers(d, QString("elemento %1.%2").arg(a).arg(e), at.Elementi[e].Automatici,
                         at.Elementi[e].NumAutomatici);
            }
        }
    } else {
        for (int t = 1; t <= 5; ++t) {
            const panels::RecordTelecomando& tc = p.ListaTelecomandi[t];
            d << QString("telecomando %1 %2|%3|%4")
                     .arg(t)
                     .arg(tc.Abilitato)
                     .arg(tc.DisAuto)
                     .arg(tc.Descrizione);
            Triggers(d, QString("telecomando %1").arg(t), tc.Automatici, tc.NumAutomatici);
        }
    }
    // The number of outputs comes from the type, so entries beyond it are not compared.
    for (int i = 1; i <= NumTelecomandiTipo(p.tipo); ++i) {
        d << QString("uscita %1 ").arg(i) + Testo(p.ListaRele[i]);
        Triggers(d, QString("uscita %1").arg(i), p.ListaRele[i].Automatici, p.ListaRele[i].NumAutomatici);
    }
    return d;
}

} // namespace testpanels
