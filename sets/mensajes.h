#pragma once
// Everything the set commands show: message texts, which box shows them, the
// question asked before unsaved changes are dropped, the file dialogs' setup
// and the window title of an open set. The window side only shows these.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialogos.h"
// Textodearchivoycausa, the file and the cause that most texts here end with.
#include "store/motivos.h"

namespace tarvelo {

struct Restos;
struct Resultadodeintercambio;

// One message for the user. A plain message has the program's title as
// caption and one OK button (Dialogos::Mostrarmensaje); the others are a
// message box with their own caption, buttons and icon, owned by the main window.
struct Aviso {
  bool simple = true;
  std::u16string texto;
  std::u16string titulo;
  plataforma::Botones botones = plataforma::Botones::aceptar;
  plataforma::Icono icono = plataforma::Icono::ninguno;

  bool operator==(const Aviso&) const = default;
};

Aviso Avisosimple(std::u16string texto);
// Shows it through the dialog service.
void Mostraraviso(const Aviso& aviso, QWidget* propietario);

// Saving.
// Every save that failed: this, the set file's path, a line break and what
// failed, as a page that could not be saved is told.
inline constexpr char16_t kConjuntonoguardado[] = u"No se pudo guardar el conjunto\n";
std::u16string Textodeconjuntonoguardado(const std::string& ruta, std::u16string_view detalle);
// A set file that is in its place, whole, whose folder's sync failed: the
// set is saved in it, but a power cut might still take it back. This, its
// path, the system's text and kNodadoporguardado: until a save is known to
// last, the set counts as unsaved and its working files stay.
inline constexpr char16_t kConjuntosinasegurar[] =
    u"El conjunto se guardó, pero el sistema no pudo confirmar que quedara grabado en el disco; "
    u"si el equipo se apagara ahora, podría perderse:\n";
inline constexpr char16_t kNodadoporguardado[] =
    u"\nPor eso Tarvelo no lo da por guardado: antes de cerrar, abrir otro conjunto o crear uno nuevo, "
    u"volverá a preguntarle si desea guardarlo.";
std::u16string Textodeconjuntosinasegurar(const std::string& ruta, int codigo);
inline constexpr char16_t kSindatos[] = u"No hay datos generados por la aplicación.";
inline constexpr char16_t kErroralguardar[] =
    u"Ha ocurrido un error al intentar guardar los datos.\n";
inline constexpr char16_t kNoseabreelarchivotemporal[] =
    u"Se ha producido un error al guardar el archivo de datos.\nVerifique que tiene los permisos "
    u"necesarios.";
inline constexpr char16_t kErroralgenerar[] =
    u"Se ha producido un error al generar el archivo de datos.\n";
// A work copy an earlier save left that cannot be removed: the save does not
// go on over it (Textodetrabajo names it and why).
inline constexpr char16_t kTrabajoanteriorsinborrar[] =
    u"No se pudo borrar la copia de trabajo que quedó de un intento anterior.";
// A failure on the work copy while it is made: the text (kNoseabreelarchivotemporal,
// kErroralgenerar), the work copy's path and the system's text. The advice to
// check the permissions goes only with a refusal of them: a full disk is
// not a matter of permissions.
std::u16string Textodetrabajo(std::u16string_view texto, const std::string& trabajo, int codigo);
// Follows a member's name: "mat1.dat - Se ha producido ...", then why.
inline constexpr char16_t kMiembrosinabrir[] =
    u" - Se ha producido un error al generar el archivo de datos.\n";
// Why a name is refused whose characters a set cannot carry.
inline constexpr char16_t kNombreintransportable[] =
    u"Su nombre tiene caracteres que un conjunto no puede guardar.";
inline constexpr char16_t kLargoincorrecto[] =
    u"Error al guardar el archivo de datos.\nVerifique que tiene los permisos necesarios.";
// A data file of the folder that cannot be read whole (a folder, a named
// pipe, a link that leads nowhere, a file without read permission), or a
// read of it that fails: the save is refused rather than leaving it out of
// the set. This, the file's full path, a line break and Motivodearchivo's
// reason (the size of the open file when it is refused as larger than
// memory); after Textodeconjuntonoguardado's first lines.
inline constexpr char16_t kDatoilegible[] = u"No se puede leer el archivo de datos\n";
std::u16string Textodedatoilegible(const std::string& ruta, int codigo, std::uint64_t tamano = 0);

// An entry of the data folder that a set's file cannot take the place of (a
// folder of that name): its full path, a line break and Motivodearchivo's
// reason. Follows kErroralabrir or kErroralcrear.
std::u16string Textodeentradaocupada(const std::string& ruta, int codigo, std::uint64_t tamano = 0);

// Opening.
inline constexpr char16_t kErrordelectura[] = u"Error en la lectura de datos.";
inline constexpr char16_t kErroralabrir[] =
    u"Ha ocurrido un error al intentar abrir el archivo de datos.\n";
// A record file of the opened set that cannot be opened: this + the error's
// own text, caption "Archivo", OK, error icon.
inline constexpr char16_t kErrordearchivo[] =
    u"Se produjo un error al intentar abrir el archivo.\n";
inline constexpr char16_t kTitulodearchivo[] = u"Archivo";
Aviso Avisodearchivo(const std::u16string& texto);

// What went wrong while a set file was opened, each naming the file and why:
// the sentence of its kind, the file's full path and the cause. No name of a
// library's call is ever part of it.
inline constexpr char16_t kErrorengeneracion[] = u"Error en generación de archivos auxiliares";
inline constexpr char16_t kErrorenlageneracion[] = u"Error en la generación de archivos auxiliares";
// A member of the set that could not be created, or written, in the folder
// it is unpacked into; the work copy that could not be read (a code of 0:
// it ended before the bytes its header promises).
std::u16string Textodemiembrosincrear(const std::string& ruta, int codigo);
std::u16string Textodemiembrosinescribir(const std::string& ruta, int codigo);
std::u16string Textodeconjuntosinleer(const std::string& ruta, int codigo);
inline constexpr char16_t kConjuntocorto[] =
    u"El archivo es más corto de lo que indica su encabezado.";
// A set holding a file larger than any data file of its name can be (a
// teacher file of 500 MB: store/limites.h), refused before anything of it is
// copied or unpacked: kErrorengeneracion, the set file (archivo), this, the
// member's name and Motivodearchivo's reason with its size and the bound.
inline constexpr char16_t kMiembrodemasiado[] =
    u"El archivo de Tarvelo guarda un archivo más grande de lo que puede ser uno de sus datos:\n";
std::u16string Textodemiembrodemasiado(const std::string& archivo, const std::string& miembro,
                                       std::uint64_t tamano);
// A set file refused for what it holds (Textodedefecto): its sentence, the
// file, and one of these.
inline constexpr char16_t kNoesconjunto[] =
    u"No es un archivo de Tarvelo: está vacío o no empieza con la cantidad de archivos que guarda.";
// A set whose files come to more than the data of a set can (every data
// file of the program's at its largest: store/limites.h), however they are
// named, refused before anything of it is copied or unpacked, so that no
// set fills the disk: kErrorengeneracion, the set file (archivo), and what
// its files come to against the bound.
std::u16string Textodeconjuntodemasiado(const std::string& archivo, std::uint64_t total, std::uint64_t maximo);
inline constexpr char16_t kConjuntoincompleto[] =
    u"El archivo de Tarvelo está dañado: su encabezado está incompleto o no corresponde a los datos "
    u"que le siguen.";
inline constexpr char16_t kNombreajeno[] =
    u"El archivo de Tarvelo guarda un archivo con un nombre que no puede tener en la carpeta de datos.";
// A file of the set or of the data folder that an open could not use:
// kErroralabrir, the file, and why (Motivodearchivo: what the path is when it
// is no regular file, else the system's text).
std::u16string Textodeaperturafallida(const std::string& ruta, int codigo);

// A save stopped before the set file changed because the data folder's
// note (the folder ending in "/") could not be made to name that file: told
// after Textodeconjuntonoguardado's file, with the note's path and why.
std::u16string Textodenotasinanotar(const std::string& carpeta, int codigo);
// A save that failed and could not put the note back as it was: the note
// names the set file (archivo) it was to go into, the note's path and why.
std::u16string Textodenotasinrestaurar(const std::string& carpeta, const std::u16string& archivo, int codigo);
// A start whose note (in the data folder, ending in "/") could not be read:
// its path, the system's text, and that the set is shown untitled.
std::u16string Textodenotasinleer(const std::string& carpeta, int codigo);

// Follows the message of an open or a clear that failed when some of the
// working set's files could not be put back either: the folder that keeps
// them is named. Empty when there is no such folder.
inline constexpr char16_t kArchivosapartados[] =
    u"\n\nAlgunos archivos del conjunto actual no pudieron volver a la carpeta de datos. Se "
    u"conservan en la carpeta:\n";
inline constexpr char16_t kSedevolveran[] =
    u"\nEl programa intentará devolverlos a su lugar la próxima vez que abra, guarde o cree un "
    u"conjunto, y al iniciarse.";
std::u16string Textodeapartados(const std::string& conservada);

// A swap of the working set that a run killed half-way left, and that
// could not be ended (Terminarintercambio): this, the system's text and
// Textodeapartados for the folder that still holds the files.
inline constexpr char16_t kIntercambiosinterminar[] =
    u"No se pudo terminar de reemplazar el conjunto de datos que el programa estaba abriendo, "
    u"creando o cerrando cuando se interrumpió.\n";
std::u16string Textodeintercambiosinterminar(int codigo, const std::string& conservada);
// The same for what a tidy of the data folder (ending in "/") found: a mark
// that does not fit the folders is named, and said to be left as it is; a
// look at the mark or a listing of the folder that failed is told as what
// it was (kMarcasinmirar, kCarpetasinlistar), never as a swap cut short.
std::u16string Textodeintercambiosinterminar(const Restos& restos, const std::string& carpeta);
// What stopped it before anything moved, with no swap known to be cut
// short: the look at the mark, or the listing of the data folder; then the
// path, the system's text and kNadasecambio.
inline constexpr char16_t kMarcasinmirar[] =
    u"No se pudo consultar la marca que Tarvelo deja mientras reemplaza el conjunto de datos, y no se "
    u"sabe si quedó un reemplazo sin terminar:\n";
inline constexpr char16_t kCarpetasinlistar[] =
    u"No se pudo leer la lista de archivos de la carpeta de datos:\n";
inline constexpr char16_t kNadasecambio[] = u"\nNo se movió ni se borró ningún archivo.";
inline constexpr char16_t kMarcaquenoencaja[] =
    u"La marca que Tarvelo deja mientras reemplaza el conjunto de datos no corresponde a los "
    u"archivos de la carpeta de datos:\n";
// Then the entry that does not fit, or the old file the mark names that is
// nowhere, by its full path (none for a mark that is not one of ours).
inline constexpr char16_t kEntradaquenoencaja[] = u"\nLo que no corresponde a la marca es:\n";
inline constexpr char16_t kArchivoquefalta[] = u"\nFalta un archivo del conjunto anterior que la marca nombra:\n";
inline constexpr char16_t kNadasemovio[] =
    u"\nNo se movió ni se borró ningún archivo. Revise esa carpeta; si sabe que el conjunto de "
    u"datos que contiene está completo, borre la marca y vuelva a intentarlo.";

// A swap that failed (undone whole, or refused over a swap cut short that
// could not be ended), after the command's own first line: the system's text
// or the entry in a new file's way, and a folder that keeps old files; a
// mark that does not fit is named instead.
std::u16string Textodeintercambiofallido(std::u16string_view primera, const Resultadodeintercambio& i,
                                         const std::string& carpeta);

// A swap that failed and could not be undone either, after the command's own
// first line: the system's text, the folder that holds files of the old set,
// and the stop that follows (the window closes, keeping every file).
std::u16string Textodeintercambioamedias(int codigo, const std::string& conservada);
// The same naming the file or folder whose call failed.
std::u16string Textodeintercambioamedias(int codigo, const std::string& archivo, const std::string& conservada);
inline constexpr char16_t kIntercambioamedias[] =
    u"\nEl reemplazo del conjunto de datos no se pudo terminar ni deshacer.";
inline constexpr char16_t kConjuntoanteriorapartado[] =
    u"\nLos archivos del conjunto anterior que aún no volvieron a la carpeta de datos están en:\n";
inline constexpr char16_t kSecierra[] =
    u"\nPara no seguir trabajando sobre un conjunto a medias, Tarvelo se cerrará ahora sin borrar "
    u"nada. Al iniciarse de nuevo terminará o deshará el reemplazo.";

// A swap done (or undone) whole whose mark could not be removed afterwards.
std::u16string Textodemarcasinborrar(const std::string& carpeta, int codigo);
inline constexpr char16_t kMarcasinborrar[] =
    u"El conjunto de datos quedó completo, pero no se pudo borrar la marca que Tarvelo deja "
    u"mientras lo reemplaza:\n";
inline constexpr char16_t kMarcamasadelante[] =
    u"\nNo afecta a los datos: Tarvelo volverá a intentarlo más adelante.";

// Clearing the working set ("Nuevo", closing the window).
inline constexpr char16_t kSindirectoriodetrabajo[] =
    u"No se encontró el directorio de trabajo.\nAsegúrese de tener los permisos necesarios para "
    u"operar el programa.";
inline constexpr char16_t kErroralcrear[] =
    u"Ha ocurrido un error al intentar crear un nuevo conjunto de datos.\n";
// The clear at closing that failed: this, the file or folder and why, and,
// when it was undone whole, kSemostraran.
inline constexpr char16_t kErroralvaciar[] =
    u"No se pudieron borrar los datos de trabajo al cerrar Tarvelo.\n";
inline constexpr char16_t kSemostraran[] =
    u"\nLos datos siguen en la carpeta de datos y se mostrarán la próxima vez que Tarvelo se inicie.";

// "Guardar como..." wrote the set whole, but reopening it from its file
// failed: this comes first in what the open tells.
inline constexpr char16_t kGuardadosinreabrir[] =
    u"El conjunto se guardó en su archivo, pero no se pudo volver a abrir desde él:\n";

// The question "Nuevo" and "Abrir" ask while the set has unsaved changes:
// Yes saves first, No drops the changes.
inline constexpr char16_t kPreguntadecambios[] =
    u"Ha habido cambios en el conjunto actual; ¿desea conservarlos?\n(Pulse \"Sí\" para guardar)";
inline constexpr char16_t kTitulodepregunta[] = u"Abrir";
Aviso Preguntadecambios();  // Yes and No, question icon, Yes the default

// The file dialogs of the main window, as the dialog service takes them (the
// window sets itself as their owner). Both: filter "Archivo de Tarvelo|*.tvl",
// "tvl" added to a name typed without an extension.
// OpenDialog1: title "Abrir un archivo de Tarvelo"; the file must exist.
plataforma::Dialogodearchivo Dialogoabrir();
// SaveDialog1: the system's title; asks before replacing an existing file.
plataforma::Dialogodearchivo Dialogoguardar();

// Where both dialogs start, as the desktop's own dialogs do for a program
// that names no folder: the folder last used in this run, else the folder of
// the open set, else the user's documents folder. Paths are UTF-8.
std::string Carpetainicial(const std::string& ultima, const std::string& archivoconjunto,
                           const std::string& documentos);
// The name "Guardar como..." proposes: the open set's file name, or nothing.
std::u16string Nombrepropuesto(const std::string& archivoconjunto);

// "Tarvelo " + short version + " - " + the set file's name without folder
// and extension: the main window's title while that set is open.
std::u16string Titulodeconjunto(const std::u16string& archivo);

}  // namespace tarvelo
