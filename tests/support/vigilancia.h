#pragma once
// Watching the seam (durable/sistema.h) in a test. A Vigilancia is installed
// while it lives and hands every call on to the watcher installed before it,
// so that several can watch one run (a kill test and a disk that fails, a
// recording and a stand-in). Install them in the order they end, last
// first.
#include <cerrno>
#include <functional>
#include <string>

#include "durable/sistema.h"

namespace prueba {

using tarvelo::sistema::Llamada;

// What a look at a name (lstat, stat, an open to read) can fail with besides
// ENOENT: a folder on the way without search permission, a file where a
// folder should be, too many links, a name too long, the disk. None of them
// says the entry is absent; a test that fails looks goes through them all.
inline constexpr int kMiradasfallidas[] = {EACCES, ENOTDIR, ELOOP, ENAMETOOLONG, EIO};

class Vigilancia : public tarvelo::sistema::Vigilante {
 public:
  // Installs it when `instalar`; else Instalar does, later.
  explicit Vigilancia(bool instalar = true);
  ~Vigilancia() override;
  Vigilancia(const Vigilancia&) = delete;
  Vigilancia& operator=(const Vigilancia&) = delete;
  void Instalar();
  void Quitar();

  int Antes(Llamada& llamada) final;
  void Despues(const Llamada& llamada) final;

 protected:
  // What this watcher does before a call: 0 hands it on, anything else is
  // the call's answer (an errno, or kOmitirsincronizacion).
  virtual int Mirar(Llamada& llamada);
  virtual void Visto(const Llamada& llamada);

 private:
  bool instalada = false;
  tarvelo::sistema::Vigilante* anterior = nullptr;
};

// A watcher made of two functions (either may be empty).
class Vigilanciacon : public Vigilancia {
 public:
  explicit Vigilanciacon(std::function<int(Llamada&)> mirar, std::function<void(const Llamada&)> visto = {})
      : antes(std::move(mirar)), despues(std::move(visto)) {}

 protected:
  int Mirar(Llamada& llamada) override { return antes ? antes(llamada) : 0; }
  void Visto(const Llamada& llamada) override {
    if (despues) despues(llamada);
  }

 private:
  std::function<int(Llamada&)> antes;
  std::function<void(const Llamada&)> despues;
};

// The path a descriptor was opened from, as the system tells it
// (/proc/self/fd); "" when it cannot.
std::string Rutadedescriptor(int fd);

// The last part of a path.
std::string Nombredearchivo(const std::string& ruta);

}  // namespace prueba
