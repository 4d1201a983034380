#pragma once
// A desktop of stand-ins: "xdg-mime" and "xdg-open" as small shell scripts in
// a folder of their own, put first on PATH for the object's life, so the
// program's real way to the desktop can be tried on every answer a desktop
// gives: no program for a type, an opener that fails, one that stays open.
#include <sys/types.h>

#include <string>

namespace prueba {

class Escritoriosimulado {
 public:
  // The folder is made; the scripts name no program and open with exit 0.
  explicit Escritoriosimulado(const std::string& carpeta);
  // PATH as it was; an opener left running is killed (as by Abridor).
  ~Escritoriosimulado();
  Escritoriosimulado(const Escritoriosimulado&) = delete;
  Escritoriosimulado& operator=(const Escritoriosimulado&) = delete;

  // What "xdg-mime query default <type>" prints for every type (empty: none).
  void Programa(const std::string& nombre);
  // What the opener runs after noting its arguments and process id.
  void Abridor(const std::string& guion);
  // An opener that stays open (its program running) for half a minute.
  void Abridorquesequeda();
  // An opener that cannot be executed (its interpreter does not exist).
  void Abridorinejecutable();
  // An opener held until Soltarabridor (or the object's end), then running
  // the script: one that is surely still running while the test looks.
  void Abridorretenido(const std::string& guion);
  // Lets the held openers go on.
  void Soltarabridor();
  // The stand-in opener's path.
  std::string Xdgopen() const { return carpeta + "/xdg-open"; }

  // The arguments of the opener's last run, each followed by a line end,
  // after their count: "1\n/ruta\n". Empty when it did not run.
  std::string Argumentos() const;
  // The opener's process id of its last run, or 0.
  pid_t Procesodelabridor() const;
  // How many times xdg-mime was asked.
  int Preguntas() const;

 private:
  void Terminarabridor();
  std::string Suelta() const;
  std::string carpeta;
  std::string path;
  int retenidos = 0;  // the openers held so far, each released by a file of its own
};

// The children of this process that have ended and not been reaped.
int Hijoszombis();
// The parent of a process, 0 when it is gone (or is a zombie).
pid_t Padrede(pid_t proceso);
// The session a process belongs to, 0 when it is gone (or is a zombie).
pid_t Sesionde(pid_t proceso);

}  // namespace prueba
