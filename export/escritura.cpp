/*
 * Builds a page's bytes whole in memory, replaces the user's file with them and words the outcome
 * for the user. Guardarpagina runs that path: Escribirpagina writes, and its result selects no
 * text, the text of a page not saved, or that of a page in place but not secured. Nombrepropuesto
 * stands apart and only shapes a file name.
 */
#include "export/escritura.h"

#include "durable/reemplazo.h"
#include "export/html.h"
#include "export/plantilla.h"
#include "store/errores.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

constexpr std::u16string_view kExtension = u".html";

// The size test comes first because the subtraction after it is unsigned and would wrap for a
// shorter name. Only A-Z are folded, so ".HTML" and ".Html" count as the extension.
bool Terminaenhtml(std::u16string_view nombre) {
  if (nombre.size() < kExtension.size()) return false;
  const std::u16string_view cola = nombre.substr(nombre.size() - kExtension.size());
  for (std::size_t i = 0; i < cola.size(); ++i) {
    char16_t c = cola[i];
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    if (c != kExtension[i]) return false;
  }
  return true;
}

}  // namespace

Resultadodereemplazo Escribirpagina(const std::string& ruta, std::u16string_view titulo,
                                    std::u16string_view cuerpo) {
  const std::string bytes = Codificarpagina(Paginahtml(titulo, cuerpo));
  // The page is the user's, to copy or publish where he likes.
  return Reemplazararchivodelusuario(ruta, bytes.data(), bytes.size());
}

// "3/A" becomes "3-A" and gets no extension, having no dot; "1.A" becomes "1.A.html"; "1.HTML"
// stays as it is.
std::u16string Nombrepropuesto(std::u16string_view nombre) {
  std::u16string r(nombre);
  for (char16_t& c : r)
    if (c == u'/') c = u'-';
  if (r.find(u'.') != std::u16string::npos && !Terminaenhtml(r)) r += kExtension;
  return r;
}

std::u16string Textodepaginanoabierta(const std::string& ruta) {
  return u"La p\u00E1gina se guard\u00F3, pero no se pudo abrir con el navegador del sistema. "
         u"Puede abrirla desde:\n" + Utf8aUtf16(ruta);
}

std::u16string Textodepaginanoguardada(const std::string& ruta, const Resultadodereemplazo& resultado) {
  return std::u16string(kPaginanoguardada) + Utf8aUtf16(ruta) + u"\n" +
         Motivodereemplazo(resultado.error, resultado.rechazo, Utf8aUtf16(resultado.carpeta),
                           Utf8aUtf16(resultado.propietario));
}

std::u16string Textodepaginasinasegurar(const std::string& ruta, int codigo) {
  return std::u16string(kPaginasinasegurar) + Utf8aUtf16(ruta) + u"\n" + Textodeultimoerror(codigo);
}

Paginaescrita Guardarpagina(const std::string& ruta, std::u16string_view titulo, std::u16string_view cuerpo) {
  const Resultadodereemplazo r = Escribirpagina(ruta, titulo, cuerpo);
  // enlugar decides whether the page was saved, not error: a page already in place can still carry
  // an error code, and that case must return true with a warning text.
  if (!r.enlugar) return {false, Textodepaginanoguardada(ruta, r)};
  // In place, its folder's sync failed: it is there to open, but may not last.
  return {true, r.error ? Textodepaginasinasegurar(ruta, r.error) : std::u16string()};
}

}  // namespace tarvelo
