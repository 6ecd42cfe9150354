#pragma once
// The call surface of the panel-family drivers (Tarvesco TVC, Zentar ZNT, Vendrasol VDS, radio
// receivers RFT): one shared object per family and one object per serial line, kept in the
// line's record. The program talks only to these interfaces; the objects in use are those of
// Tvc(), Znt(), Vds() and Rft(), our serial drivers (DriverSeriali.h) unless another one has
// been installed.
//
// Read texts have the family's event layouts (as the decoders read them); a line object is
// created by its family's NuovaLinea and is known to its family by node index once opened.
#include <QString>

#include <memory>

namespace platform::drivers {

class LineaFamiglia {
public:
    virtual ~LineaFamiglia() = default;
    virtual void Apri(int porta, int nodo) = 0;
    virtual int Avvia(int parametro7) = 0; // not 0: started
    virtual void Ferma() = 0;
};

class LineaTvc : public LineaFamiglia {
public:
    virtual void ImpostaPeriferica(const QString& codEprom, int codPeriferica) = 0;
    virtual void CodiceSlot(const QString& codEprom, int slot, const QString& codiceSlot) = 0;
};

class LineaZnt : public LineaFamiglia {
public:
    virtual void ImpostaPeriferica(int modello, int codPeriferica) = 0; // the program passes 17
    virtual void PolaritaUscita(int modello, int numero, int polarita) = 0;
    virtual void AbilitaUscita(int modello, int numero, int abilitata) = 0;
};

class LineaVds : public LineaFamiglia {
public:
    virtual void ImpostaPeriferica(int codPeriferica) = 0;
};

class LineaRft : public LineaFamiglia {
public:
    virtual void ImpostaPeriferica(int codPeriferica, int codiceLinea) = 0;
    virtual void Sensore(int codPeriferica, int numSensore, const QString& numSeriale) = 0;
    virtual void Comando(int codPeriferica) = 0;
};

class DriverFamiglia {
public:
    virtual ~DriverFamiglia() = default;
    virtual void AvvioCondiviso() = 0;
    virtual QString LeggiTesto(int nodo) = 0; // oldest event text of the line, empty when none
    virtual bool Chiuso() = 0;                // nothing received is left unread
    virtual QString TestoDiagnostica() = 0;   // its lines, one a line, for the debug window
};

class DriverTvc : public DriverFamiglia {
public:
    virtual std::shared_ptr<LineaTvc> NuovaLinea() = 0;
    virtual void Comando12(int codPeriferica) = 0;
    virtual void Comando13(int codPeriferica) = 0;
    // lettera "N", "Y" or "Q"; tipo "S", "M", "Z" or empty
    virtual void ComandoZona(int codPeriferica, const QString& lettera, int slot, int linea,
                             const QString& tipo, int punto) = 0;
};

class DriverZnt : public DriverFamiglia {
public:
    virtual std::shared_ptr<LineaZnt> NuovaLinea() = 0;
    virtual void Comando(int codPeriferica, int comando, int valore) = 0;
};

class DriverVds : public DriverFamiglia {
public:
    virtual std::shared_ptr<LineaVds> NuovaLinea() = 0;
    virtual void Comando(int codPeriferica, int codiceDriver, int x, int y) = 0;
};

class DriverRft : public DriverFamiglia {
public:
    virtual std::shared_ptr<LineaRft> NuovaLinea() = 0;
};

DriverTvc& Tvc();
DriverZnt& Znt();
DriverVds& Vds();
DriverRft& Rft();
// Tests or another driver install theirs; nullptr restores ours.
void ImpostaTvc(DriverTvc* d);
void ImpostaZnt(DriverZnt* d);
void ImpostaVds(DriverVds* d);
void ImpostaRft(DriverRft* d);

} // namespace platform::drivers
