/*
 * Guards the program's start and prepares the application and its main form. Ejecutarprincipal
 * sorts an escaping exception by its type and, for an Error, by its form, then hands the text to
 * Cadena or Estandar, which differ in whether the log or the box comes first. Prepararaplicacion
 * registers the callbacks built by Serviciosdeconsultadelprograma, and Crearventanaprincipal
 * returns a form that its caller owns. Iniciarsinpantalla reports through standard error and the
 * log alone.
 */
#include "app/principal.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/ayuda.h"
#include "platform/dialogos.h"
#include "platform/excepciones.h"
#include "platform/fuentes.h"
#include "resources/recursos.h"
#include "store/directorios.h"
#include "store/errores.h"
#include "store/registro.h"
#include "store/texto.h"

namespace {

// Runs inside catch handlers, so nothing may leave it: a second exception would escape
// Ejecutarprincipal and the exit code would be lost.
void Registrar(const std::u16string& texto) noexcept {
  try {
    tarvelo::Escribirlog(texto);
  } catch (...) {
    // A log that cannot be written is skipped, as the log itself does.
  }
}

void Cuadrodeexcepcion(const std::u16string& texto) noexcept {
  try {
    plataforma::Cuadrodemensaje c;
    c.texto = texto;
    c.titulo = u"Excepción";
    c.icono = plataforma::Icono::error;
    c.modalsistema = true;
    plataforma::Servicio().Mensaje(c);
  } catch (...) {
  }
}

// A text thrown by itself: logged first, then shown.
int Cadena(const std::u16string& texto) {
  Registrar(texto);
  Cuadrodeexcepcion(texto);
  return 1;
}

// The standard display first, then the log.
int Estandar(const std::u16string& texto) {
  plataforma::Mostrarerror(nullptr, texto);
  Registrar(texto);
  return 1;
}

}  // namespace

int Ejecutarprincipal(const std::function<int()>& cuerpo) {
  try {
    return cuerpo();
  } catch (const char16_t* texto) {
    // A null pointer becomes an empty text, because building a string from null is undefined.
    return Cadena(texto ? std::u16string(texto) : std::u16string());
  } catch (const tarvelo::Error& e) {
    switch (e.Comosemuestra()) {
      case tarvelo::Error::Forma::cadena: return Cadena(e.Texto());
      case tarvelo::Error::Forma::mostrada: Registrar(e.Texto()); return 1;
      // Leaves the switch for the Estandar call below it.
      case tarvelo::Error::Forma::comun: break;
    }
    return Estandar(e.Texto());
  } catch (...) {
    return Estandar(u"Excepción. Sale.");
  }
}

std::u16string Textodepantallasinabrir(const std::string& nombrada) {
  return kPantallasinabrir + tarvelo::Utf8aUtf16(nombrada) + kPantallasinabrirfin;
}

int Iniciarsinpantalla(const std::u16string& texto) {
  // Written before the folder is tried, so the message is out even when the catch below returns
  // early.
  std::fputs((tarvelo::Utf16aUtf8(texto) + "\n").c_str(), stderr);
  std::fflush(stderr);
  try {
    tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante());
  } catch (...) {
    return 1;  // no folder for the log: standard error has said it
  }
  Registrar(texto);
  return 1;
}

void Prepararaplicacion(QApplication& aplicacion) {
  aplicacion.setApplicationName(QStringLiteral("Tarvelo"));
  aplicacion.setWindowIcon(recursos::Iconodeprograma());
  QApplication::setFont(plataforma::Fuente(QStringLiteral("Segoe UI"), 12));
  aplicacion.setQuitOnLastWindowClosed(false);
  tarvelo::Establecerserviciosdeconsulta(Serviciosdeconsultadelprograma());
}

tarvelo::Serviciosdeconsulta Serviciosdeconsultadelprograma() {
  tarvelo::Serviciosdeconsulta s;
  s.acercade = Mostraracercade;
  s.haylectorpdf = Haylectorpdf;
  s.imagen = recursos::Icono;
  return s;
}

std::unique_ptr<TFEdit> Crearventanaprincipal(const std::vector<std::u16string>& lineadeordenes) {
  auto FEdit = std::make_unique<TFEdit>(lineadeordenes);
  // Run by hand on the finished object, with the form as its own sender. If it throws, the
  // unique_ptr destroys the form.
  FEdit->FormCreate(FEdit.get());
  FEdit->Establecerprincipal(true);
  return FEdit;
}

std::vector<std::u16string> Lineadeordenes() {
  std::vector<std::u16string> r;
  // Qt keeps the arguments in the application object, which must exist before this call; otherwise
  // the list is empty.
  for (const QString& a : QCoreApplication::arguments()) r.push_back(a.toStdU16String());
  return r;
}
