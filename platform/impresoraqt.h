#pragma once
// The printer on the system through Qt's printing (CUPS on Debian): the
// default printer, or the one chosen in the print dialog, at the printer's own
// resolution; or a PDF file on A4 at 1200 dots per inch. The page's origin is
// the corner of the printer's printable area.
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/impresora.h"

namespace plataforma {

// A canvas on a painter of a printer's page: black pen, white brush.
class Lienzoqt final : public Lienzodeimpresora {
 public:
  explicit Lienzoqt(QPainter& pintor);
  void SetFont(std::u16string_view nombre, int puntos) override;
  int TextWidth(std::u16string_view texto) override;
  int TextHeight(std::u16string_view texto) override;
  void TextOut(int x, int y, std::u16string_view texto) override;
  void Rectangle(int izquierda, int arriba, int derecha, int abajo) override;
  void Encajarancho(int ancho) override;

 private:
  QPainter& pintor;
};

class Impresoraqt final : public Impresora {
 public:
  // The system's printers.
  Impresoraqt();
  // A PDF file (UTF-8 path); its "default printer" is named "PDF".
  static std::unique_ptr<Impresoraqt> Archivopdf(const std::string& ruta);
  ~Impresoraqt() override;

  std::optional<std::u16string> Impresorapordefecto() override;
  void SetTitle(std::u16string titulo) override;
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  // Qt cannot withdraw a document from a print queue: what was drawn may
  // still go to the printer. The painter is released, and a PDF file begun
  // is removed.
  void Abort() noexcept override;
  bool Printing() const override { return pintor != nullptr; }
  Lienzodeimpresora& Canvas() override;
  QPrinter* Dispositivo() override;

 private:
  std::u16string Nombre() const;

  std::string archivopdf;  // empty: the system's printers
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> pintor;
  std::unique_ptr<Lienzoqt> lienzo;
  std::u16string titulo;
};

}  // namespace plataforma
