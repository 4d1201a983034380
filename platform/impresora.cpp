/*
 * Keeps the printer that Printer() hands out, beginning with one that accepts every command and
 * does nothing, so printing code runs unchanged without a printer.
 */
#include "platform/impresora.h"

namespace plataforma {
namespace {

// No printer: nothing to ask for and nothing to draw on.
class Ninguna final : public Impresora, public Lienzodeimpresora {
 public:
  std::optional<std::u16string> Impresorapordefecto() override { return std::nullopt; }
  void SetTitle(std::u16string) override {}
  void BeginDoc() override {}
  void NewPage() override {}
  void EndDoc() override {}
  void Abort() noexcept override {}
  bool Printing() const override { return false; }
  Lienzodeimpresora& Canvas() override { return *this; }

  void SetFont(std::u16string_view, int) override {}
  int TextWidth(std::u16string_view) override { return 0; }
  int TextHeight(std::u16string_view) override { return 0; }
  void TextOut(int, int, std::u16string_view) override {}
  void Rectangle(int, int, int, int) override {}
  void Encajarancho(int) override {}
};

Ninguna ninguna;
Impresora* actual = &ninguna;

}  // namespace

Impresora& Printer() { return *actual; }

// Null is swapped for ninguna here, so Printer() can dereference without a check. The caller keeps
// its printer alive until another is set.
void Establecerimpresora(Impresora* impresora) { actual = impresora ? impresora : &ninguna; }

}  // namespace plataforma
