#pragma once
// A printer for tests: notes every call of the document and of its canvas in
// order, measures text by a table (or with another printer it draws on as
// well), and fails a chosen call as a printer would. In use while it lives.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/impresora.h"

namespace prueba {

struct Trazo {
  enum Tipo { titulo, comienzo, pagina, fin, aborto, fuente, texto, rectangulo, encaje };
  Tipo tipo = comienzo;
  // A text's corner; a rectangle's left, top, right and bottom; a font's
  // size in x; the width a drawing was said to span (Encajarancho) in x.
  int x = 0;
  int y = 0;
  int derecha = 0;
  int abajo = 0;
  std::u16string cadena = {};  // the document's title, the font's name, the text
  bool operator==(const Trazo&) const = default;
};
void PrintTo(const Trazo& t, std::ostream* os);

class Impresoraanotada final : public plataforma::Impresora, public plataforma::Lienzodeimpresora {
 public:
  Impresoraanotada();
  // Draws on the destination as well and measures with its canvas.
  explicit Impresoraanotada(plataforma::Impresora& destino);
  ~Impresoraanotada() override;

  std::optional<std::u16string> Impresorapordefecto() override;
  void SetTitle(std::u16string titulo) override;
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() noexcept override;
  bool Printing() const override { return imprimiendo; }
  Lienzodeimpresora& Canvas() override { return *this; }

  void SetFont(std::u16string_view nombre, int puntos) override;
  int TextWidth(std::u16string_view texto) override;
  int TextHeight(std::u16string_view texto) override;
  void TextOut(int x, int y, std::u16string_view texto) override;
  void Rectangle(int izquierda, int arriba, int derecha, int abajo) override;
  void Encajarancho(int ancho) override;

  // The call of that kind with this number (counted from 1) throws
  // tarvelo::Error(kFallo).
  void Fallaren(Trazo::Tipo tipo, int vez = 1) { fallo = {tipo, vez}; }
  static constexpr std::u16string_view kFallo = u"La impresora no responde";

  // What the system answers for its default printer.
  std::optional<std::u16string> predeterminada = u"Tarvelo PDF";
  // Measures without a destination: a text's width from the table, else 10
  // units a code unit; every text 21 units high.
  std::map<std::u16string, int> anchos;
  int alto = 21;

  std::vector<Trazo> trazos;
  // Only the calls of one kind, and how many there were.
  std::vector<Trazo> De(Trazo::Tipo tipo) const;
  int Cuantos(Trazo::Tipo tipo) const { return int(De(tipo).size()); }
  // The first text written on each page: the sheets' first titles.
  std::vector<std::u16string> Primerostitulos() const;
  // The document's own calls in order: title, begin, page breaks, end, abort.
  std::vector<Trazo::Tipo> Documento() const;

 private:
  void Anotar(Trazo trazo);
  plataforma::Impresora* destino = nullptr;
  bool imprimiendo = false;
  std::optional<std::pair<Trazo::Tipo, int>> fallo;
  std::map<Trazo::Tipo, int> llamadas;
};

}  // namespace prueba
