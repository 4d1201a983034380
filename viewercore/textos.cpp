/*
 * Builds the titles, message boxes and help texts of the viewer, and checks its data folder. The
 * functions only return values; showing a box is left to the caller. The code
 * Mirarcarpetadeconsulta returns is of the kind Cuadrodecarpetainaccesible takes, with 0 meaning
 * no system error to tell.
 */
#include "viewercore/textos.h"

#include <cerrno>

#include "durable/mirada.h"
#include "store/errores.h"
#include "store/texto.h"

namespace tarvelo {

std::u16string Titulodeconsulta(std::u16string_view titulo, std::int32_t turno) {
  std::u16string t(titulo);
  // Any turno other than 1 or 2 reads as the night shift, here and in Nombredeturno.
  return t + (turno == 1   ? u" - Turno ma\u00F1ana"
              : turno == 2 ? u" - Turno tarde"
                           : u" - Turno noche");
}

std::u16string Nombredeturno(std::int32_t turno) {
  return turno == 1 ? u"Turno Ma\u00F1ana" : turno == 2 ? u"Turno Tarde" : u"Turno Noche";
}

int Mirarcarpetadeconsulta(const std::string& directorio) {
  const Mirada m = Mirarsiguiendo(directorio);
  // A failed look gives the system's own code. A look that succeeds but finds no folder, such as a
  // regular file at that path, has no code of its own, so ENOENT keeps the result from being 0.
  return m.Escarpeta() ? 0 : m.Fallida() ? m.error : ENOENT;
}

plataforma::Cuadrodemensaje Cuadrodecarpetainaccesible(const std::string& directorio, int codigo) {
  plataforma::Cuadrodemensaje c;
  // The system's text goes on a line of its own, and code 0 leaves out both the line break and the
  // text.
  c.texto = u"No es posible acceder al directorio de trabajo:\n" + Utf8aUtf16(directorio) +
            u"Verifique que tiene los permisos necesarios." + (codigo ? u"\n" + Textodeultimoerror(codigo) : u"");
  c.titulo = u"Error";
  c.icono = plataforma::Icono::aviso;
  return c;
}

plataforma::Cuadrodemensaje Cuadrodeturnosinelegir() {
  plataforma::Cuadrodemensaje c;
  c.texto = u"Recuerde se\u00F1alar alguno de los turnos.";
  c.titulo = u"Indicar el Turno";
  c.icono = plataforma::Icono::informacion;
  return c;
}

plataforma::Cuadrodemensaje Cuadrodeconsultafallida() {
  plataforma::Cuadrodemensaje c;
  c.texto =
      u"Se ha producido un error al abrir la ficha de consulta. Intente abrirla desde la "
      u"pantalla principal.";
  c.titulo = u"Aviso";
  c.icono = plataforma::Icono::informacion;
  return c;
}

std::u16string Textodeayudasinlector() {
  return u"Para poder acceder al documento de ayuda es necesario que est\u00E9 instalado "
         u"alg\u00FAn programa lector de archivos PDF.\r\n\r\n"
         u"Yo uso \"Evince\", que puede encontrarse en \r\n"
         u"https://apps.gnome.org/Evince/";
}

std::u16string Textodeayudanoabierta(const std::string& ruta) {
  // The path is held in UTF-8 and must be converted before it can join the UTF-16 text.
  return u"No se pudo abrir el documento de ayuda con el lector de archivos PDF del sistema. "
         u"Puede abrirlo desde:\n" + Utf8aUtf16(ruta);
}

}  // namespace tarvelo
