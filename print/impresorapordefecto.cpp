/*
 * Decides from the default printer's name whether printing can go on. Comprobarimpresora gives the
 * verdict, which Cuadrodeimpresora turns into a message when it is a refusal; Prepararimpresion
 * fills in the print dialog.
 */
#include "print/impresorapordefecto.h"

namespace tarvelo {
namespace {

// One unit is kept for the terminator: 511 units pass, 512 are too long.
constexpr std::size_t kLargomaximo = 512 - 1;

}  // namespace

Impresorapordefecto Comprobarimpresora(const std::optional<std::u16string>& nombre) {
  if (!nombre || nombre->empty()) return Impresorapordefecto::ninguna;
  if (nombre->size() > kLargomaximo) return Impresorapordefecto::nombrelargo;
  return Impresorapordefecto::hay;
}

plataforma::Cuadrodemensaje Cuadrodeimpresora(Impresorapordefecto estado) {
  plataforma::Cuadrodemensaje c;
  // Every state but `nombrelargo` gets the missing-printer text, `hay` included.
  c.texto = estado == Impresorapordefecto::nombrelargo
                ? u"Error en la determinaci\u00F3n de la impresora por defecto.\n"
                  u"Consulte con soporte de aplicaciones."
                : u"El sistema no tiene configurada una impresora por defecto";
  c.titulo = u"Impresora";
  c.icono = plataforma::Icono::informacion;
  return c;
}

void Prepararimpresion(plataforma::Dialogodeimpresion& dialogo, std::int32_t cantidadprofesores) {
  dialogo.Options = plataforma::poSelection;
  dialogo.FromPage = 1;
  dialogo.MinPage = 1;
  dialogo.ToPage = cantidadprofesores;
  dialogo.MaxPage = cantidadprofesores;
}

}  // namespace tarvelo
