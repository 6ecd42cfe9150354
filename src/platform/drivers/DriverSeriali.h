#pragma once
// Our drivers of the four families: each line object owns the line's serial port (port number n
// is the device of setting "serial/COM<n>"), opened by Avvia at Parametri(7) baud (9600 when 0),
// no parity, 8 data bits, 1 stop bit. Event texts arrive one per line (TestiDriver.h); a text
// that is not in the family's layout, or a line longer than MaxRiga, goes to the error log and
// the texts after it are read as usual. What the program hands to a line (panel, slot codes,
// outputs, sensors) is kept and sent when the line starts, and at once while it runs; commands
// go to the line serving the panel and need the line started.
#include "platform/SerialPort.h"
#include "platform/drivers/DriverFamiglie.h"
#include "platform/drivers/TestiDriver.h"

#include <QByteArray>
#include <QMap>
#include <QQueue>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform::drivers {

// The event texts of a family out of the bytes its line gives, in whatever reads they come: a
// text ends at LF, the CRs before it dropped, and empty lines are skipped. A line longer than
// MaxRiga characters (one CR before its LF not counted) is dropped, as is a text not in the
// family's layout; each one dropped is described in `scarti`. The texts do not depend on how the
// reads cut the bytes.
class LettoreTestiDriver {
public:
    static constexpr int MaxRiga = 1024;

    explicit LettoreTestiDriver(Famiglia f) : famiglia_(f) {}
    // The texts the bytes complete, oldest first.
    QStringList Aggiungi(const QByteArray& bytes, QStringList* scarti);
    void Svuota();

private:
    Famiglia famiglia_;
    QByteArray parziale_;
    bool scartando_ = false; // inside an over-long line: skip to its end
};

// The serial side of one line, common to the four families.
class PortaLinea {
public:
    static constexpr int MaxRiga = LettoreTestiDriver::MaxRiga;

    explicit PortaLinea(Famiglia f) : famiglia_(f), lettore_(f) {}
    void Apri(int porta, int nodo);
    bool Avvia(int parametro7, const QStringList& configurazione);
    void Ferma();
    bool Avviata() const { return porta_.PortOpen(); }
    int Nodo() const { return nodo_; }
    int Numero() const { return numero_; }
    // Sends one text; a null text (a value that did not fit) or a stopped line is logged.
    void Invia(const QString& riga, const QString& cosa);
    QString Leggi();
    bool NienteDaLeggere();
    QString Descrizione() const;
    void Log(const QString& testo) const;

private:
    void Raccogli();

    Famiglia famiglia_;
    SerialPort porta_;
    int numero_ = 0, nodo_ = 0;
    LettoreTestiDriver lettore_;
    bool erroreSegnalato_ = false;
    QQueue<QString> testi_;
};

class LineaTvcSeriale : public LineaTvc {
public:
    void Apri(int porta, int nodo) override { porta_.Apri(porta, nodo); }
    int Avvia(int parametro7) override;
    void Ferma() override { porta_.Ferma(); }
    void ImpostaPeriferica(const QString& codEprom, int codPeriferica) override;
    void CodiceSlot(const QString& codEprom, int slot, const QString& codiceSlot) override;
    int Periferica() const { return periferica_; }
    PortaLinea& Porta() { return porta_; }

private:
    PortaLinea porta_{Famiglia::Tvc};
    QString codEprom_;
    int periferica_ = 0;
    QMap<int, QString> slot_;
};

class LineaZntSeriale : public LineaZnt {
public:
    void Apri(int porta, int nodo) override { porta_.Apri(porta, nodo); }
    int Avvia(int parametro7) override;
    void Ferma() override { porta_.Ferma(); }
    void ImpostaPeriferica(int modello, int codPeriferica) override;
    void PolaritaUscita(int modello, int numero, int polarita) override;
    void AbilitaUscita(int modello, int numero, int abilitata) override;
    int Periferica() const { return periferica_; }
    PortaLinea& Porta() { return porta_; }

private:
    PortaLinea porta_{Famiglia::Znt};
    int modello_ = 0, periferica_ = 0;
    QMap<int, QString> polarita_, abilitazione_; // the last texts of each output
};

class LineaVdsSeriale : public LineaVds {
public:
    void Apri(int porta, int nodo) override { porta_.Apri(porta, nodo); }
    int Avvia(int parametro7) override;
    void Ferma() override { porta_.Ferma(); }
    void ImpostaPeriferica(int codPeriferica) override;
    int Periferica() const { return periferica_; }
    PortaLinea& Porta() { return porta_; }

private:
    PortaLinea porta_{Famiglia::Vds};
    int periferica_ = 0;
};

class LineaRftSeriale : public LineaRft {
public:
    void Apri(int porta, int nodo) override { porta_.Apri(porta, nodo); }
    int Avvia(int parametro7) override;
    void Ferma() override { porta_.Ferma(); }
    void ImpostaPeriferica(int codPeriferica, int codiceLinea) override;
    void Sensore(int codPeriferica, int numSensore, const QString& numSeriale) override;
    void Comando(int codPeriferica) override;
    int Periferica() const { return periferica_; }
    PortaLinea& Porta() { return porta_; }

private:
    PortaLinea porta_{Famiglia::Rft};
    int periferica_ = 0, codiceLinea_ = 0;
    QMap<int, QString> sensori_;
};

// The lines a family has handed out; they belong to their records, so only weak references.
template <class L> class RegistroLinee {
public:
    std::shared_ptr<L> Nuova() {
        auto l = std::make_shared<L>();
        linee_.push_back(l);
        return l;
    }
    L* PerNodo(int nodo) {
        for (L* l : Vive()) {
            if (l->Porta().Nodo() == nodo) return l;
        }
        return nullptr;
    }
    L* PerPeriferica(int cod) {
        for (L* l : Vive()) {
            if (cod > 0 && l->Periferica() == cod) return l;
        }
        return nullptr;
    }
    std::vector<L*> Vive() {
        std::vector<L*> v;
        std::erase_if(linee_, [](const std::weak_ptr<L>& w) { return w.expired(); });
        for (const auto& w : linee_)
            v.push_back(w.lock().get());
        return v;
    }

private:
    std::vector<std::weak_ptr<L>> linee_;
};

class DriverTvcSeriale : public DriverTvc {
public:
    void AvvioCondiviso() override {}
    QString LeggiTesto(int nodo) override;
    bool Chiuso() override;
    QString TestoDiagnostica() override;
    std::shared_ptr<LineaTvc> NuovaLinea() override { return registro_.Nuova(); }
    void Comando12(int codPeriferica) override;
    void Comando13(int codPeriferica) override;
    void ComandoZona(int codPeriferica, const QString& lettera, int slot, int linea, const QString& tipo,
                     int punto) override;

private:
    RegistroLinee<LineaTvcSeriale> registro_;
};

class DriverZntSeriale : public DriverZnt {
public:
    void AvvioCondiviso() override {}
    QString LeggiTesto(int nodo) override;
    bool Chiuso() override;
    QString TestoDiagnostica() override;
    std::shared_ptr<LineaZnt> NuovaLinea() override { return registro_.Nuova(); }
    void Comando(int codPeriferica, int comando, int valore) override;

private:
    RegistroLinee<LineaZntSeriale> registro_;
};

class DriverVdsSeriale : public DriverVds {
public:
    void AvvioCondiviso() override {}
    QString LeggiTesto(int nodo) override;
    bool Chiuso() override;
    QString TestoDiagnostica() override;
    std::shared_ptr<LineaVds> NuovaLinea() override { return registro_.Nuova(); }
    void Comando(int codPeriferica, int codiceDriver, int x, int y) override;

private:
    RegistroLinee<LineaVdsSeriale> registro_;
};

class DriverRftSeriale : public DriverRft {
public:
    void AvvioCondiviso() override {}
    QString LeggiTesto(int nodo) override;
    bool Chiuso() override;
    QString TestoDiagnostica() override;
    std::shared_ptr<LineaRft> NuovaLinea() override { return registro_.Nuova(); }

private:
    RegistroLinee<LineaRftSeriale> registro_;
};

} // namespace platform::drivers
