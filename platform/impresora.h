#pragma once
// The printer object and its canvas, as the print commands use them: one
// document of pages, begun, broken and ended (or aborted), and a canvas in the
// printer's device units. Plain C++, so that the drawing of a sheet runs
// without a window; the printer on the system is Impresoraqt
// (platform/impresoraqt.h), and tests record what is printed.
#include <optional>
#include <string>
#include <string_view>

class QPrinter;

namespace plataforma {

// Text is placed by its top-left corner on an opaque white background; a
// rectangle is framed with the canvas's pen and filled white. Measures and
// places are device units of the page being printed.
class Lienzodeimpresora {
 public:
  virtual ~Lienzodeimpresora() = default;
  // The font by the name the design gives it ("Arial") and its size in points.
  virtual void SetFont(std::u16string_view nombre, int puntos) = 0;
  virtual int TextWidth(std::u16string_view texto) = 0;
  virtual int TextHeight(std::u16string_view texto) = 0;
  virtual void TextOut(int x, int y, std::u16string_view texto) = 0;
  virtual void Rectangle(int izquierda, int arriba, int derecha, int abajo) = 0;
  // What is drawn from here on spans ancho units from the left edge of what
  // the printer reaches: a canvas that reaches less (a printer's margins)
  // shrinks it to fit, alike in both directions, rather than cut it; one that
  // reaches as far draws it as measured.
  virtual void Encajarancho(int ancho) = 0;
};

// A document is open from BeginDoc to EndDoc or Abort. BeginDoc, NewPage and
// EndDoc throw tarvelo::Error when the printer refuses; Abort never throws
// and leaves the printer ready for the next document.
class Impresora {
 public:
  virtual ~Impresora() = default;
  // The name of the system's default printer; nothing when there is none.
  virtual std::optional<std::u16string> Impresorapordefecto() = 0;
  // The document's name in the print queue, for the next BeginDoc.
  virtual void SetTitle(std::u16string titulo) = 0;
  virtual void BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() noexcept = 0;
  virtual bool Printing() const = 0;
  // The canvas of the current page (valid while a document is open).
  virtual Lienzodeimpresora& Canvas() = 0;
  // The Qt printer behind it, which the print dialog sets up; nullptr when
  // there is none.
  virtual QPrinter* Dispositivo() { return nullptr; }
};

// The printer in use. Until one is set there is no printer at all: no
// default printer, and a document that prints nothing.
Impresora& Printer();
// Sets it (not owned); nullptr goes back to none.
void Establecerimpresora(Impresora* impresora);

}  // namespace plataforma
