/*
 * Carries the saved-set commands' requests to the main form, whose fields hold the set's file, its
 * saved flag and the shift; the only state kept here is the last folder a dialog gave. A file is
 * chosen in three steps: Preparar fills in a copy of the form's dialog, the dialog service runs
 * it, and Recordar notes the folder and turns the UTF-8 path into UTF-16. The form is held by
 * reference, so it must outlive this object.
 */
#include "app/conjunto.h"

#include <QCheckBox>
#include <QTabWidget>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/dialogos.h"
#include "platform/usuario.h"
#include "sets/mensajes.h"
#include "store/indice.h"
#include "store/texto.h"

namespace {

std::optional<std::u16string> Enutf16(const std::optional<std::string>& ruta) {
  if (!ruta) return std::nullopt;
  return tarvelo::Utf8aUtf16(*ruta);
}

}  // namespace

QWidget* Ventanadeedicion::Propietario() { return &f; }

std::u16string Ventanadeedicion::Archivoconjunto() const {
  return tarvelo::Convertiracadenaancha(f.archivoconjunto);
}

void Ventanadeedicion::Ponerarchivoconjunto(const std::u16string& archivo) {
  f.archivoconjunto = tarvelo::Convertiracadena(archivo);
}

bool Ventanadeedicion::Guardado() const { return f.guardado; }

void Ventanadeedicion::Ponerguardado(bool guardado) { f.guardado = guardado; }

void Ventanadeedicion::Ponertitulo(const std::u16string& titulo) {
  f.SetCaption(QString::fromStdU16String(titulo));
}

void Ventanadeedicion::Ponerturno(std::int32_t turno) { f.turno = turno; }

void Ventanadeedicion::Cerrararchivos() { f.Cerrararchivos(); }

void Ventanadeedicion::Reiniciararbol() {
  f.TreeView1->collapseAll();
  tarvelo::Ponerlineasenarbol(*f.TreeView1, tarvelo::Nodosdeturnos());
}

// Unchecking a box that was checked emits its toggled signal, so whatever is connected to it runs
// inside this call, after both panels are cleared.
void Ventanadeedicion::Limpiarentradas() {
  f.Limpiarpaneles(0);
  f.Limpiarpaneles(1);
  for (QCheckBox* casilla : f.casillas) casilla->setChecked(false);
}

void Ventanadeedicion::Abrirturnoactual() { f.Abrirturno(); }

void Ventanadeedicion::Cargarindice() {
  // A window that is closing over a record file it could not read loads
  // nothing more: a tree checked against records it could not read would be
  // rebuilt, and written, from what it could.
  if (!f.cierreporfallodelectura) f.Cargarindiceoreconstruir();
}

void Ventanadeedicion::Mostrarinicio() {
  f.PageControl1->setCurrentIndex(0);
  f.TreeView1->SetSelected(f.TreeView1->Item(0));
  if (!f.RadioButton1->isChecked()) f.RadioButton1->setChecked(true);
}

void Ventanadeedicion::Detener(const std::u16string& texto) { f.Detener(texto); }

void Ventanadeedicion::Cerrarsinborrar(const std::u16string& motivo) { f.Cerrarsinborrar(motivo); }

plataforma::Dialogodearchivo Ventanadeedicion::Preparar(const plataforma::Dialogodearchivo& dialogo,
                                                        bool proponernombre) const {
  // The form's own dialog stays as designed: folder and name go into a copy, worked out again at
  // each call so that they follow the set and folder then in use.
  plataforma::Dialogodearchivo d = dialogo;
  d.carpetainicial = Carpetainicial();
  if (proponernombre) d.nombre = tarvelo::Nombrepropuesto(f.archivoconjunto);
  return d;
}

// A dialog left without a file gives nullopt, which leaves the last folder as it was and reaches
// the caller unchanged.
std::optional<std::u16string> Ventanadeedicion::Recordar(const std::optional<std::string>& ruta) {
  if (ruta) Archivoelegido(*ruta);
  return Enutf16(ruta);
}

std::string Ventanadeedicion::Carpetainicial() const {
  return tarvelo::Carpetainicial(ultimacarpeta, f.archivoconjunto, plataforma::Carpetadedocumentos());
}

void Ventanadeedicion::Archivoelegido(const std::string& ruta) {
  // Keeps the final slash: "/datos/a.x" gives "/datos/". Without any slash, rfind gives npos,
  // which plus 1 wraps to 0, and the folder becomes empty.
  ultimacarpeta = ruta.substr(0, ruta.rfind('/') + 1);
}

std::optional<std::u16string> Ventanadeedicion::Elegirarchivoparaguardar() {
  return Recordar(plataforma::Servicio().Guardararchivo(Preparar(f.SaveDialog1, true)));
}

std::optional<std::u16string> Ventanadeedicion::Elegirarchivoparaabrir() {
  return Recordar(plataforma::Servicio().Abrirarchivo(Preparar(f.OpenDialog1, false)));
}
