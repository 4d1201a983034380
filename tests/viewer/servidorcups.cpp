/*
 * Runs a private cupsd as a child process and lets a test wait for its print jobs. The constructor
 * makes the folder and picks the first job number; Iniciar copies the program there, writes the
 * configuration for a free port and polls lpstat until the queue answers. Esperartrabajo then
 * follows one job through the error log and lpstat, so it needs a server that Iniciar left
 * running. The folder, the port and the process are the state shared by these steps, and the
 * destructor stops the process before it deletes the folder.
 */
#include "tests/viewer/servidorcups.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/procesos.h"

namespace prueba {
namespace {

constexpr char kCupsd[] = "/usr/sbin/cupsd";
constexpr char kBackend[] = "/usr/lib/cups/backend/cups-pdf";
constexpr char kPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

// A file that cannot be opened reads as an empty string. Callers rely on this: the logs may not
// exist yet while the server starts, and a missing PPD makes Ppd() come back empty.
std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces the whole file, so a second attempt in Iniciar overwrites the port of the first.
bool Escribir(const std::string& ruta, const std::string& texto) {
  std::ofstream f(ruta, std::ios::binary);
  f << texto;
  return bool(f);
}

// A port of the loopback free right now.
int Puertolibre() {
  // Port 0 lets the system choose. The socket closes on return, so another process may take the
  // port before cupsd binds it, which is one reason Iniciar tries again with a new one. 0 means
  // failure.
  QTcpServer prueba;
  if (!prueba.listen(QHostAddress::LocalHost, 0)) return 0;
  return prueba.serverPort();
}

// The queue's options, read by the backend from its PPD: no log of its own
// (a default cut at its first "/" is empty), the job's name as the file's,
// and the job number after it.
std::string Ppd() {
  std::string ppd = Leer(kPpd);
  const std::string opciones =
      "*OpenUI *Log/Log: PickOne\n*DefaultLog: /\n*Log None/None: \"\"\n*CloseUI: *Log\n"
      "*OpenUI *TitlePref/Title: PickOne\n*DefaultTitlePref: 1\n*TitlePref 1/Job: \"\"\n*CloseUI: *TitlePref\n"
      "*OpenUI *Label/Label: PickOne\n*DefaultLabel: 2\n*Label 2/Job number: \"\"\n*CloseUI: *Label\n";
  // The options must go inside the General group, so they are inserted just before its closing
  // line. Without that line the result is empty, which Escribirconfiguracion takes as a failure.
  const std::size_t cierre = ppd.find("*CloseGroup: General");
  if (cierre == std::string::npos) return {};
  return ppd.insert(cierre, opciones);
}

}  // namespace

Servidorcups::Servidorcups() {
  std::string plantilla = (boost::filesystem::temp_directory_path() / "tarvelo-cups-XXXXXX").string();
  // The server's filters run as "lp" and read the queue's PPD in it.
  if (mkdtemp(plantilla.data()) && chmod(plantilla.c_str(), 0755) == 0) carpeta = plantilla;
  // Job numbers of their own, so two runs never name an output file alike.
  primertrabajo = 1000 + int(getpid() % 50000);
}

// cupsd writes its logs and spool in the folder, so it must end first. The error_code form of
// remove_all reports failures without throwing from the destructor.
Servidorcups::~Servidorcups() {
  Detener();
  if (!carpeta.empty()) {
    boost::system::error_code e;
    boost::filesystem::remove_all(carpeta, e);
  }
}

std::string Servidorcups::Colaquefalta() {
  if (QFile::exists(QString::fromLatin1(kBackend)) && QFile::exists(QString::fromLatin1(kPpd))) return {};
  return std::string(kBackend) + " or " + kPpd + " is missing: printer-driver-cups-pdf is not installed";
}

std::string Servidorcups::Direccion() const { return "127.0.0.1:" + std::to_string(puerto); }

// puerto must already be set, because it is written into cupsd.conf. It can run again for each
// attempt: mkpath accepts folders that exist, and the files are rewritten.
bool Servidorcups::Escribirconfiguracion() {
  const std::string c = carpeta;
  for (const char* sub : {"/conf", "/conf/ppd", "/spool", "/spool/tmp", "/cache", "/state", "/log"})
    if (!QDir().mkpath(QString::fromStdString(c + sub))) return false;
  const std::string ppd = Ppd();
  // The && chain stops at the first file that fails. The PPD's file name must equal the queue's
  // name in printers.conf, which is how cupsd pairs them, and NextJobId in job.cache makes the
  // numbering start at primertrabajo.
  return !ppd.empty() && Escribir(c + "/conf/ppd/Tarvelo.ppd", ppd) &&
         Escribir(c + "/conf/cupsd.conf",
                  "Listen 127.0.0.1:" + std::to_string(puerto) +
                      "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                      "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n"
                      "<Location />\nOrder allow,deny\nAllow all\n</Location>\n") &&
         Escribir(c + "/conf/cups-files.conf",
                  "ServerRoot " + c + "/conf\nRequestRoot " + c + "/spool\nTempDir " + c + "/spool/tmp\nCacheDir " +
                      c + "/cache\nStateDir " + c + "/state\nErrorLog " + c + "/log/error_log\nAccessLog " + c +
                      "/log/access_log\nPageLog " + c + "/log/page_log\nPrintcap " + c +
                      "/state/printcap\nUser lp\nGroup lp\nSystemGroup root\n") &&
         Escribir(c + "/conf/printers.conf",
                  "<DefaultPrinter Tarvelo>\nInfo Tarvelo PDF\nDeviceURI cups-pdf:/\nState Idle\n"
                  "Accepting Yes\nShared No\n</DefaultPrinter>\n") &&
         Escribir(c + "/cache/job.cache", "NextJobId " + std::to_string(primertrabajo) + "\n");
}

std::string Servidorcups::Iniciar(std::chrono::seconds limite) {
  if (carpeta.empty()) return "no private folder could be made in the temporary folder";
  if (!QFile::exists(QString::fromLatin1(kCupsd)))
    return std::string(kCupsd) +
           " is missing: Debian's cups is not installed (sh scripts/instalar pruebas installs it)";
  // The system's AppArmor profile confines /usr/sbin/cupsd to the system's
  // own folders; this server is the same program run from its own folder.
  const QString programa = QString::fromStdString(carpeta + "/bin/cupsd");
  QDir().mkpath(QString::fromStdString(carpeta + "/bin"));
  // QFile::copy refuses to overwrite, so a copy left by an earlier call has to go first.
  QFile::remove(programa);
  if (!QFile::copy(QString::fromLatin1(kCupsd), programa)) return "cupsd could not be copied into " + carpeta;

  std::string motivo;
  // limite applies to each attempt, so the polling alone can last about three times that long.
  // Only the last attempt's reason is returned.
  for (int intento = 0; intento < 3; ++intento) {
    puerto = Puertolibre();
    if (!puerto || !Escribirconfiguracion()) return "the private configuration could not be written in " + carpeta;
    cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground; otherwise it would detach, and QProcess could neither
    // watch nor stop it.
    cupsd.start(programa, {QStringLiteral("-f"), QStringLiteral("-c"), QString::fromStdString(carpeta + "/conf/cupsd.conf"),
                           QStringLiteral("-s"), QString::fromStdString(carpeta + "/conf/cups-files.conf")});
    if (!cupsd.waitForStarted(10000)) return "cupsd does not start: " + cupsd.errorString().toStdString();
    const auto fin = std::chrono::steady_clock::now() + limite;
    while (std::chrono::steady_clock::now() < fin && cupsd.state() == QProcess::Running) {
      const Salidadeprograma lpstat = Ejecutarprograma({"lpstat", "-h", Direccion(), "-a", "Tarvelo"}, 5);
      if (lpstat.codigo == 0 && lpstat.salida.find("accepting") != std::string::npos) return {};
      QThread::msleep(200);
    }
    // Gathered before Detener, which would change the state that tells "did not answer" from
    // "ended".
    motivo = "cupsd " + std::string(cupsd.state() == QProcess::Running ? "did not answer in time" : "ended") +
             "; its output: " + cupsd.readAll().toStdString() + "; its log: " + Registrodeerrores();
    Detener();
  }
  return motivo;
}

bool Servidorcups::Esperartrabajo(int trabajo, std::chrono::seconds limite) {
  // The final space keeps job 1234 from matching "Tarvelo-12345 " in the list.
  const std::string nombre = "Tarvelo-" + std::to_string(trabajo) + " ";
  const std::string detenido = "[Job " + std::to_string(trabajo) + "] Job stopped";
  const std::string retenido = "[Job " + std::to_string(trabajo) + "] Job held";
  const auto fin = std::chrono::steady_clock::now() + limite;
  while (std::chrono::steady_clock::now() < fin && cupsd.state() == QProcess::Running) {
    const std::string registro = Registrodeerrores();
    // A stopped or held job would not reach the completed list by itself, so the wait ends at once
    // instead of using up the limit.
    if (registro.find(detenido) != std::string::npos || registro.find(retenido) != std::string::npos) return false;
    const Salidadeprograma lpstat = Ejecutarprograma({"lpstat", "-h", Direccion(), "-W", "completed", "-o"}, 5);
    if (lpstat.salida.find(nombre) != std::string::npos) return true;
    QThread::msleep(300);
  }
  return false;
}

std::string Servidorcups::Registrodepaginas() const { return Leer(carpeta + "/log/page_log"); }

std::string Servidorcups::Registrodeerrores() const { return Leer(carpeta + "/log/error_log"); }

void Servidorcups::Detener() {
  // Makes the call harmless when the server was never started or has already ended, as in the
  // destructor after a failed Iniciar.
  if (cupsd.state() == QProcess::NotRunning) return;
  cupsd.terminate();
  // cupsd gets 10 seconds to close down in order, then is killed and waited for up to 5 more.
  if (!cupsd.waitForFinished(10000)) {
    cupsd.kill();
    cupsd.waitForFinished(5000);
  }
}

}  // namespace prueba
