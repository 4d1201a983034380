/*
 * Turns the outcome of saving, opening, swapping or clearing a set into the Spanish text shown to
 * the user. The builders join fixed sentences from the header with paths, error texts and file
 * reasons, and keep no state between calls. Line breaks belong partly to the constants and partly
 * to the code here, so changing either side can run lines together or leave blank ones. Finished
 * text goes into an Aviso, which Mostraraviso sends to one of two dialog calls. The end of the
 * file prepares the file dialogs, their starting folder, the proposed name and the window title.
 */
#include "sets/mensajes.h"

#include <cerrno>

#include "durable/intercambio.h"

#include "store/errores.h"
#include "store/motivos.h"
#include "store/texto.h"
#include "store/version.h"

namespace tarvelo {

Aviso Avisosimple(std::u16string texto) {
  // A default Aviso has simple set to true, so only the text needs filling in.
  Aviso a;
  a.texto = std::move(texto);
  return a;
}

void Mostraraviso(const Aviso& aviso, QWidget* propietario) {
  // For a plain message the owner, caption, buttons and icon are all ignored. Neither branch hands
  // an answer back to the caller, so this cannot tell which button closed a question.
  if (aviso.simple) {
    plataforma::Servicio().Mostrarmensaje(aviso.texto);
    return;
  }
  plataforma::Mensaje(propietario, aviso.texto, aviso.titulo, aviso.botones, aviso.icono);
}

std::u16string Textodeconjuntonoguardado(const std::string& ruta, std::u16string_view detalle) {
  return kConjuntonoguardado + Convertiracadenaancha(ruta) + u"\n" + std::u16string(detalle);
}

std::u16string Textodeconjuntosinasegurar(const std::string& ruta, int codigo) {
  return kConjuntosinasegurar + Convertiracadenaancha(ruta) + u"\n" + Textodeultimoerror(codigo) + kNodadoporguardado;
}

std::u16string Textodetrabajo(std::u16string_view texto, const std::string& trabajo, int codigo) {
  std::u16string parte(texto);
  // Only a refusal of permissions keeps the lines after the first, where the advice about
  // permissions stands. With ENOSPC, kNoseabreelarchivotemporal is cut to "Se ha producido un
  // error al guardar el archivo de datos."; a text with no line break stays whole, as find then
  // gives npos.
  if (codigo != EACCES && codigo != EPERM) parte = parte.substr(0, parte.find(u'\n'));
  while (!parte.empty() && parte.back() == u'\n') parte.pop_back();
  // Trailing breaks are gone by now, so a text such as kErroralgenerar, which ends in one, is not
  // followed by a blank line when EACCES keeps it uncut.
  return parte + u"\n" + Convertiracadenaancha(trabajo) + u"\n" + Textodeultimoerror(codigo);
}

std::u16string Textodedatoilegible(const std::string& ruta, int codigo, std::uint64_t tamano) {
  return kDatoilegible + Textodeentradaocupada(ruta, codigo, tamano);
}

std::u16string Textodeentradaocupada(const std::string& ruta, int codigo, std::uint64_t tamano) {
  return Convertiracadenaancha(ruta) + u"\n" + Motivodearchivo(ruta, codigo, tamano);
}

std::u16string Textodeintercambiosinterminar(int codigo, const std::string& conservada) {
  return kIntercambiosinterminar + Textodeultimoerror(codigo) + Textodeapartados(conservada);
}

std::u16string Textodeintercambiosinterminar(const Restos& restos, const std::string& carpeta) {
  // A mark that does not fit is tested first and borrows the text of Textodeintercambiofallido,
  // through a result holding just the fields that branch reads. The first line passed is empty
  // because that branch does not use it.
  if (restos.noencaja) {
    Resultadodeintercambio i;
    i.noencaja = true;
    i.archivo = restos.archivo;
    i.falta = restos.falta;
    return Textodeintercambiofallido({}, i, carpeta);
  }
  if (restos.parada != Restos::Parada::terminar)
    return (restos.parada == Restos::Parada::mirarmarca ? kMarcasinmirar : kCarpetasinlistar) +
           Textodearchivoycausa(restos.archivo, restos.error) + kNadasecambio;
  // With no file to name, the overload that takes just the code gives the system's text alone.
  if (restos.archivo.empty()) return Textodeintercambiosinterminar(restos.error, restos.conservada);
  return kIntercambiosinterminar + Textodearchivoycausa(restos.archivo, restos.error) +
         Textodeapartados(restos.conservada);
}

std::u16string Textodeintercambiofallido(std::u16string_view primera, const Resultadodeintercambio& i,
                                         const std::string& carpeta) {
  // This case replaces the whole message: primera, the error code and conservada are left out. The
  // mark's name is appended directly to carpeta, which must therefore end in "/".
  if (i.noencaja)
    return kMarcaquenoencaja + Convertiracadenaancha(carpeta + kMarcadeintercambio) +
           (i.archivo.empty() ? std::u16string()
                              : (i.falta ? kArchivoquefalta : kEntradaquenoencaja) + Convertiracadenaancha(i.archivo)) +
           kNadasemovio;
  // The most specific cause wins: the entry in a new file's way (ruta), then the file whose call
  // failed (archivo), then the bare error. Textodeapartados adds nothing when no folder keeps
  // files.
  return std::u16string(primera) +
         (!i.ruta.empty()      ? Textodeentradaocupada(i.ruta, i.error)
          : !i.archivo.empty() ? Textodearchivoycausa(i.archivo, i.error)
                               : Textodeultimoerror(i.error)) +
         Textodeapartados(i.conservada);
}

std::u16string Textodeintercambioamedias(int codigo, const std::string& conservada) {
  return Textodeintercambioamedias(codigo, {}, conservada);
}

std::u16string Textodeintercambioamedias(int codigo, const std::string& archivo, const std::string& conservada) {
  std::u16string t =
      (archivo.empty() ? Textodeultimoerror(codigo) : Textodearchivoycausa(archivo, codigo)) + kIntercambioamedias;
  if (!conservada.empty()) {
    std::string carpeta = conservada;
    // The folder is shown without its final slash, "/datos/previo/" as "/datos/previo". The size
    // test keeps "/" itself from becoming an empty path.
    if (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
    t += kConjuntoanteriorapartado + Convertiracadenaancha(carpeta);
  }
  return t + kSecierra;
}

std::u16string Textodemarcasinborrar(const std::string& carpeta, int codigo) {
  return kMarcasinborrar + Convertiracadenaancha(carpeta + kMarcadeintercambio) + u"\n" +
         Textodeultimoerror(codigo) + kMarcamasadelante;
}

std::u16string Textodemiembrosincrear(const std::string& ruta, int codigo) {
  // The second piece is made a std::u16string because two character arrays cannot be joined with
  // +.
  return kErrorengeneracion + std::u16string(u": no se pudo crear el archivo\n") + Textodearchivoycausa(ruta, codigo);
}

std::u16string Textodemiembrosinescribir(const std::string& ruta, int codigo) {
  return kErrorenlageneracion + std::u16string(u": no se pudo escribir el archivo\n") +
         Textodearchivoycausa(ruta, codigo);
}

std::u16string Textodeconjuntosinleer(const std::string& ruta, int codigo) {
  // A code of 0 means no call failed and the file simply ended early, so the system's text would
  // mislead. Both arms are std::u16string to give the conditional one type.
  return kErrorengeneracion + std::u16string(u": no se pudo leer el archivo\n") + Convertiracadenaancha(ruta) +
         u"\n" + (codigo ? Textodeultimoerror(codigo) : std::u16string(kConjuntocorto));
}

std::u16string Textodemiembrodemasiado(const std::string& archivo, const std::string& miembro,
                                       std::uint64_t tamano) {
  // No system call failed here: EFBIG is passed so that Motivodearchivo explains the size. It
  // receives the member's name inside the set, not a path on disk.
  return kErrorengeneracion + (u":\n" + Convertiracadenaancha(archivo)) + u"\n" + kMiembrodemasiado +
         Utf8aUtf16(miembro) + u"\n" + Motivodearchivo(miembro, EFBIG, tamano);
}

std::u16string Textodeconjuntodemasiado(const std::string& archivo, std::uint64_t total, std::uint64_t maximo) {
  // The sentence states that total exceeds maximo, but nothing here checks it; the caller must
  // have compared them first.
  return kErrorengeneracion + (u":\n" + Convertiracadenaancha(archivo)) +
         u"\nLos archivos que guarda el archivo de Tarvelo suman " + Textodebytes(total) +
         u" bytes, más de lo que pueden ocupar todos los datos de un conjunto (" + Textodebytes(maximo) +
         u" bytes). No se copió nada.";
}

std::u16string Textodeaperturafallida(const std::string& ruta, int codigo) {
  return kErroralabrir + Textodeentradaocupada(ruta, codigo);
}

std::u16string Textodenotasinanotar(const std::string& carpeta, int codigo) {
  return u"No se pudo anotar en la carpeta de datos que su trabajo pasa a ser el de ese archivo:\n" +
         Textodearchivoycausa(carpeta + kNotadeconjunto, codigo);
}

std::u16string Textodenotasinrestaurar(const std::string& carpeta, const std::u16string& archivo, int codigo) {
  // The name is shortened by the same function as in Titulodeconjunto, so the warning shows the
  // set as the window title would.
  return u"La carpeta de datos quedó anotada como trabajo de " + Nombresinextension(archivo) +
         u", y no se pudo volver a anotar como estaba:\n" + Textodearchivoycausa(carpeta + kNotadeconjunto, codigo) +
         u"\nSi Tarvelo se interrumpiera antes de cerrarse, al iniciarse de nuevo lo mostraría con ese nombre.";
}

std::u16string Textodenotasinleer(const std::string& carpeta, int codigo) {
  return u"No se pudo leer la nota que dice de qué archivo es el conjunto de datos que quedó en la carpeta "
         u"de datos:\n" +
         Textodearchivoycausa(carpeta + kNotadeconjunto, codigo) +
         u"\nSe muestra sin título: para guardarlo en su archivo, elíjalo con \"Guardar como...\".";
}

Aviso Avisodearchivo(const std::u16string& texto) {
  // The values fill Aviso by position (simple, texto, titulo, botones, icono), so reordering its
  // fields breaks this and Preguntadecambios. The leading false is what makes the caption and icon
  // count.
  return {false, kErrordearchivo + texto, kTitulodearchivo, plataforma::Botones::aceptar,
          plataforma::Icono::error};
}

std::u16string Textodeapartados(const std::string& conservada) {
  // Returning nothing here lets callers append the result without testing for a folder themselves.
  if (conservada.empty()) return {};
  std::string carpeta = conservada;
  if (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
  return kArchivosapartados + Convertiracadenaancha(carpeta) + kSedevolveran;
}

Aviso Preguntadecambios() {
  // The caption is the same whichever command asks the question, since nothing about the command
  // is passed in.
  return {false, kPreguntadecambios, kTitulodepregunta, plataforma::Botones::sino,
          plataforma::Icono::pregunta};
}

namespace {

// Settings common to opening and saving, kept in one place so both dialogs offer the same files.
// The extension is written without its dot, unlike the pattern in the filter.
plataforma::Dialogodearchivo Dialogodeconjuntos() {
  plataforma::Dialogodearchivo d;
  d.filtro = u"Archivo de Tarvelo|*.tvl";
  d.extension = u"tvl";
  return d;
}

}  // namespace

plataforma::Dialogodearchivo Dialogoabrir() {
  plataforma::Dialogodearchivo d = Dialogodeconjuntos();
  d.titulo = u"Abrir un archivo de Tarvelo";
  d.debeexistir = true;
  return d;
}

plataforma::Dialogodearchivo Dialogoguardar() {
  // No title is set, so titulo keeps the default of Dialogodearchivo.
  plataforma::Dialogodearchivo d = Dialogodeconjuntos();
  d.confirmarsobrescribir = true;
  return d;
}

std::string Carpetainicial(const std::string& ultima, const std::string& archivoconjunto,
                           const std::string& documentos) {
  if (!ultima.empty()) return ultima;
  const std::size_t barra = archivoconjunto.rfind('/');
  // The slash is kept: "/casa/a/x.tvl" gives "/casa/a/", and "/x.tvl" gives "/" rather than an
  // empty path. An empty path, or one without a slash, falls through to the documents folder.
  if (barra != std::string::npos) return archivoconjunto.substr(0, barra + 1);
  return documentos;
}

std::u16string Nombrepropuesto(const std::string& archivoconjunto) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is taken; an
  // empty path gives an empty name. The extension stays: "/casa/a/x.tvl" proposes "x.tvl".
  return Utf8aUtf16(archivoconjunto.substr(archivoconjunto.rfind('/') + 1));
}

std::u16string Titulodeconjunto(const std::u16string& archivo) {
  return Titulodeprograma() + u" - " + Nombresinextension(archivo);
}

}  // namespace tarvelo
