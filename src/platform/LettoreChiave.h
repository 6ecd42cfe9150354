#pragma once
// The personal key reader. One call (`ChiamaLettore`, the reader library's CP_TALK_CPVB) takes a
// request with the reader's access code and answers in the same fields: the key's serial number,
// a presence byte (0 when a key is in the reader) and a status word whose bit 0 says the reader
// answered. The result is 0 when the call worked.
//
// Readers:
// - LettoreChiaveSimulato: tests and demos script insertion, removal, change and failures.
// - LettoreChiaveFile: the serial of the key in the reader comes from a file or a device named by
//   the setting `chiave/dispositivo` (corvel.ini). A regular file holds the decimal serial while a
//   key is in (empty or missing: no key), as a reader's helper program keeps it. A character
//   device or FIFO sends one line per change: the decimal serial when a key goes in, an empty line
//   or "0" when it comes out; the last line read is the state.
//   The file or device is refused (the call fails, which counts as no key), and the error log says
//   why once, while group or others may write it or it belongs to another user than the
//   station's or root: whoever could write it could log in as any key's owner.
// With no reader installed every call fails, which counts as no key.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

struct stat;

namespace platform {

struct RichiestaChiave {
    std::array<std::uint8_t, 5> CodiceAccesso{};
    std::int32_t Valore = 1;   // 1 on the way in; the key's serial on the way out
    std::uint8_t Presenza = 1; // 1 on the way in; 0 on the way out when a key is in the reader
    std::uint16_t Stato = 0;   // bit 0: the reader answered
};

constexpr std::array<std::uint8_t, 5> CodiceAccessoLettore = {0x43, 0x56, 0x4c, 0x31, 0x07};

class LettoreChiave {
public:
    virtual ~LettoreChiave() = default;
    virtual int ChiamaLettore(RichiestaChiave& richiesta) = 0; // 0: the call worked
};

// The reader in use; nullptr when none is installed.
LettoreChiave* lettoreChiave();
void ImpostaLettoreChiave(LettoreChiave* lettore); // does not take ownership; nullptr: none
// The reader the settings name (`chiave/dispositivo`), made once and installed; none when unset.
void InstallaLettoreConfigurato();

class LettoreChiaveSimulato : public LettoreChiave {
public:
    int ChiamaLettore(RichiestaChiave& richiesta) override;
    void Inserisci(std::int32_t serial) {
        serial_ = serial;
        presente_ = true;
    }
    void Togli() { presente_ = false; }
    void ImpostaGuasto(int risultato) { guasto_ = risultato; } // a result other than 0: the call fails
    void ImpostaMuto(bool muto) { muto_ = muto; }              // the reader does not answer (bit 0 clear)
    int Chiamate() const { return chiamate_; }

private:
    std::int32_t serial_ = 0;
    bool presente_ = false;
    int guasto_ = 0;
    bool muto_ = false;
    int chiamate_ = 0;
};

class LettoreChiaveFile : public LettoreChiave {
public:
    explicit LettoreChiaveFile(QString percorso) : percorso_(std::move(percorso)) {}
    ~LettoreChiaveFile() override;
    int ChiamaLettore(RichiestaChiave& richiesta) override;

private:
    bool LeggiDispositivo(); // false when the device cannot be read
    void ChiudiDispositivo();
    static QString Rifiuto(const struct stat& st); // why the file may not be read; empty: it may
    bool Accettabile(const struct stat& st);       // logs a refusal when it starts or changes
    QString percorso_;
    QString rifiutato_; // the refusal logged last; empty while the file is accepted
    int fd_ = -1;
    QByteArray resto_;        // a line not yet ended
    std::int32_t ultimo_ = 0; // the device's last serial (0: no key)
};

} // namespace platform
