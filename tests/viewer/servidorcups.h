#pragma once
// A CUPS server of its own for one test: Debian's cupsd with a private
// configuration, spool, cache, state and logs in a fresh folder, listening
// only on an unprivileged port of the loopback, with one queue, "Tarvelo", of
// printer-driver-cups-pdf, as the default printer. It is stopped (and its
// folder removed) when the object goes.
//
// printer-driver-cups-pdf writes each job as a PDF into the PDF folder of the
// job's user (~/PDF of the account, as its /etc/cups/cups-pdf.conf says), and
// it runs only under a cupsd started as root.
#include <QProcess>
#include <chrono>
#include <string>

namespace prueba {

class Servidorcups {
 public:
  Servidorcups();
  ~Servidorcups();
  Servidorcups(const Servidorcups&) = delete;
  Servidorcups& operator=(const Servidorcups&) = delete;

  // What is missing of printer-driver-cups-pdf, empty when nothing is.
  static std::string Colaquefalta();
  // Starts the server and waits until its queue accepts jobs. Empty when it
  // runs; otherwise why it cannot run here.
  std::string Iniciar(std::chrono::seconds limite);
  // "127.0.0.1:<port>", for CUPS_SERVER.
  std::string Direccion() const;
  // The number the next job gets.
  int Primertrabajo() const { return primertrabajo; }
  // Waits until that job has completed; false after the limit or when the
  // job stopped otherwise.
  bool Esperartrabajo(int trabajo, std::chrono::seconds limite);
  // The server's page log (a line per completed job: printer, user, job,
  // date, "total", pages, ..., the job's name) and its error log.
  std::string Registrodepaginas() const;
  std::string Registrodeerrores() const;

 private:
  bool Escribirconfiguracion();
  void Detener();

  std::string carpeta;
  int puerto = 0;
  int primertrabajo = 0;
  QProcess cupsd;
};

}  // namespace prueba
