#pragma once
// Writing an exported page to the file the user chose, and the name the save
// dialog proposes for it.
#include <string>
#include <string_view>

namespace tarvelo {

struct Resultadodereemplazo;  // durable/reemplazo.h

// Writes the page (the head for the title, the body, the footer) in
// ISO-8859-1 to the file, replacing it as a whole as a file of the user's
// (Reemplazararchivodelusuario: through a link the file it leads to; a new
// page made as open(..., 0666) makes it there, a page replaced keeping its
// owner, mode, group, ACL and user attributes; one he may not write, or
// another user's, refused). On a failure an old file of
// that name is left whole, unless the page is in place and only its folder's
// sync failed (`enlugar`).
Resultadodereemplazo Escribirpagina(const std::string& ruta, std::u16string_view titulo, std::u16string_view cuerpo);

// The name proposed in the save dialog: a "/", which would name a folder,
// becomes "-"; a name holding a ".", which the dialog would take for the start
// of an extension and so add none, gets ".html" unless it ends so already.
std::u16string Nombrepropuesto(std::u16string_view nombre);

// What the user is told when a page could not be written: the path and the
// reason (Motivodereemplazo: a refusal's words, naming the folder that
// refuses or the file's owner, else the system's text).
// Nothing is opened then.
inline constexpr std::u16string_view kTitulodepaginanoguardada = u"Guardar tarvelo";
inline constexpr std::u16string_view kPaginanoguardada = u"No se pudo guardar la p\u00E1gina\n";
std::u16string Textodepaginanoguardada(const std::string& ruta, const Resultadodereemplazo& resultado);
// What he is told, under the same title, when the page is in its place but
// its folder's sync failed: it is there, and opened, but a power cut might
// still take it back. This, the path and the system's text.
inline constexpr std::u16string_view kPaginasinasegurar =
    u"La p\u00E1gina se guard\u00F3, pero el sistema no pudo confirmar que quedara grabada en el disco; "
    u"si el equipo se apagara ahora, podr\u00EDa perderse:\n";
std::u16string Textodepaginasinasegurar(const std::string& ruta, int codigo);

// A page written for the viewer: whether it is in its place, to be handed
// to the desktop, and what to tell (empty: nothing), under
// kTitulodepaginanoguardada.
struct Paginaescrita {
  bool enlugar = false;
  std::u16string aviso;
};
Paginaescrita Guardarpagina(const std::string& ruta, std::u16string_view titulo, std::u16string_view cuerpo);
// What the user is told, under the same title, when the page was written but
// the desktop's opener failed on it: where it is.
std::u16string Textodepaginanoabierta(const std::string& ruta);

}  // namespace tarvelo
