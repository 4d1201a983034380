/*
 * Stands in for the system's printer and its canvas at once: construction registers the object as
 * the printer in use, destruction clears that registration. A document or drawing call is first
 * noted as a Trazo, then passed to the destination if there is one, and last changes the
 * open-document flag where it has to. Because the note comes first, a call chosen to fail reaches
 * neither the list nor the destination and leaves the flag as it was. The queries at the end read
 * the list back in reduced forms.
 */
#include "tests/support/impresoraanotada.h"

#include <ostream>

#include "store/errores.h"
#include "store/texto.h"

namespace prueba {

void PrintTo(const Trazo& t, std::ostream* os) {
  // Indexed by the value of the kind, so the names must keep the order of Trazo::Tipo; a kind
  // added there needs its name at the same place here.
  static const char* const kNombres[] = {"titulo", "comienzo", "pagina", "fin",
                                         "aborto", "fuente",   "texto",  "rectangulo", "encaje"};
  *os << kNombres[t.tipo] << "(" << t.x << ", " << t.y << ", " << t.derecha << ", " << t.abajo << ", \""
      << tarvelo::Utf16aUtf8(t.cadena) << "\")";
}

Impresoraanotada::Impresoraanotada() { plataforma::Establecerimpresora(this); }

// The destination is borrowed, not owned: it must outlive this object.
Impresoraanotada::Impresoraanotada(plataforma::Impresora& destino_) : destino(&destino_) {
  plataforma::Establecerimpresora(this);
}

Impresoraanotada::~Impresoraanotada() { plataforma::Establecerimpresora(nullptr); }

void Impresoraanotada::Anotar(Trazo trazo) {
  // Counted before the failure test, so the failing call uses up its number: after
  // Fallaren(pagina, 2) the second NewPage throws and the third goes through.
  const int vez = ++llamadas[trazo.tipo];
  if (fallo && fallo->first == trazo.tipo && fallo->second == vez) throw tarvelo::Error(std::u16string(kFallo));
  trazos.push_back(std::move(trazo));
}

std::optional<std::u16string> Impresoraanotada::Impresorapordefecto() { return predeterminada; }

void Impresoraanotada::SetTitle(std::u16string titulo) {
  // The note takes a copy, which leaves the title whole for the move below.
  Anotar({Trazo::titulo, 0, 0, 0, 0, titulo});
  if (destino) destino->SetTitle(std::move(titulo));
}

void Impresoraanotada::BeginDoc() {
  // A document left open keeps the printer busy.
  if (imprimiendo) throw tarvelo::Error(u"Ya hay un documento en impresi\u00F3n.");
  Anotar({Trazo::comienzo});
  if (destino) destino->BeginDoc();
  imprimiendo = true;
}

void Impresoraanotada::NewPage() {
  if (!imprimiendo) throw tarvelo::Error(u"No hay un documento en impresi\u00F3n.");
  Anotar({Trazo::pagina});
  if (destino) destino->NewPage();
}

void Impresoraanotada::EndDoc() {
  if (!imprimiendo) throw tarvelo::Error(u"No hay un documento en impresi\u00F3n.");
  Anotar({Trazo::fin});
  if (destino) destino->EndDoc();
  // Reached only when nothing above threw; after a failed end the document still counts as open
  // and Abort can close it.
  imprimiendo = false;
}

void Impresoraanotada::Abort() noexcept {
  if (!imprimiendo) return;
  // Noted without Anotar, which may throw tarvelo::Error: an abort is therefore not counted and
  // cannot be chosen to fail.
  trazos.push_back({Trazo::aborto});
  if (destino) destino->Abort();
  imprimiendo = false;
}

void Impresoraanotada::SetFont(std::u16string_view nombre, int puntos) {
  Anotar({Trazo::fuente, puntos, 0, 0, 0, std::u16string(nombre)});
  if (destino) destino->Canvas().SetFont(nombre, puntos);
}

int Impresoraanotada::TextWidth(std::u16string_view texto) {
  if (destino) return destino->Canvas().TextWidth(texto);
  // Without a table entry, a three-unit text such as "abc" measures 30.
  auto i = anchos.find(std::u16string(texto));
  return i != anchos.end() ? i->second : 10 * int(texto.size());
}

int Impresoraanotada::TextHeight(std::u16string_view texto) {
  return destino ? destino->Canvas().TextHeight(texto) : alto;
}

void Impresoraanotada::TextOut(int x, int y, std::u16string_view texto) {
  Anotar({Trazo::texto, x, y, 0, 0, std::u16string(texto)});
  if (destino) destino->Canvas().TextOut(x, y, texto);
}

void Impresoraanotada::Rectangle(int izquierda, int arriba, int derecha, int abajo) {
  Anotar({Trazo::rectangulo, izquierda, arriba, derecha, abajo});
  if (destino) destino->Canvas().Rectangle(izquierda, arriba, derecha, abajo);
}

void Impresoraanotada::Encajarancho(int ancho) {
  Anotar({Trazo::encaje, ancho});
  if (destino) destino->Canvas().Encajarancho(ancho);
}

std::vector<Trazo> Impresoraanotada::De(Trazo::Tipo tipo) const {
  std::vector<Trazo> r;
  for (const Trazo& t : trazos)
    if (t.tipo == tipo) r.push_back(t);
  return r;
}

std::vector<Trazo::Tipo> Impresoraanotada::Documento() const {
  std::vector<Trazo::Tipo> r;
  for (const Trazo& t : trazos)
    if (t.tipo != Trazo::fuente && t.tipo != Trazo::texto && t.tipo != Trazo::rectangulo &&
        t.tipo != Trazo::encaje)
      r.push_back(t.tipo);
  return r;
}

std::vector<std::u16string> Impresoraanotada::Primerostitulos() const {
  std::vector<std::u16string> titulos;
  bool nueva = false;
  for (const Trazo& t : trazos) {
    if (t.tipo == Trazo::comienzo || t.tipo == Trazo::pagina) nueva = true;
    // The flag waits for the first text after a begin or a page break: begin, A, B, page, C gives
    // A and C, and a page without text adds nothing.
    if (t.tipo == Trazo::texto && nueva) {
      titulos.push_back(t.cadena);
      nueva = false;
    }
  }
  return titulos;
}

}  // namespace prueba
