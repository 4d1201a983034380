#pragma once
// The set commands of the main window ("Nuevo", "Abrir...", "Guardar",
// "Guardar como...", the set named on the command line, closing) as plain
// code over what the window lends them. The window's handlers only call these.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "durable/intercambio.h"
#include "sets/mensajes.h"

namespace tarvelo {

// What the set commands need of the main window.
class Ventanadeconjunto {
 public:
  virtual ~Ventanadeconjunto() = default;

  // Owner of the message boxes.
  virtual QWidget* Propietario() = 0;
  // archivoconjunto: the current set file, empty while untitled.
  virtual std::u16string Archivoconjunto() const = 0;
  virtual void Ponerarchivoconjunto(const std::u16string& archivo) = 0;
  // guardado: no unsaved changes.
  virtual bool Guardado() const = 0;
  virtual void Ponerguardado(bool guardado) = 0;
  virtual void Ponertitulo(const std::u16string& titulo) = 0;
  virtual void Ponerturno(std::int32_t turno) = 0;

  // Frees the record tables and closes the record files, each only when
  // held, and marks them closed.
  virtual void Cerrararchivos() = 0;
  // The tree collapsed and holding only the three shift nodes (Nodosdeturnos).
  virtual void Reiniciararbol() = 0;
  // Limpiarpaneles(0), Limpiarpaneles(1), CheckBox1..CheckBox54 unticked.
  virtual void Limpiarentradas() = 0;
  // Abrirarchivodeprofesores, Leerprofesores, Abrirarchivodeasignaturas,
  // Leerasignaturas for the current shift; may throw Error.
  virtual void Abrirturnoactual() = 0;
  virtual void Cargarindice() = 0;
  // After a new set: the first page, the tree's first node selected, the
  // shift 1 button checked (which runs its handler when it was not).
  virtual void Mostrarinicio() = 0;

  // A swap of the working set failed and could not be undone: the data
  // folder holds part of each set until the next start ends the swap. Shows
  // the text and closes the window without clearing or asking anything.
  virtual void Detener(const std::u16string& texto) = 0;
  // The same once the reason has been shown: a record file of the set just
  // opened cannot be read, and the shift must not be shown empty. The window
  // closes keeping every working file, and the next start reads them again.
  virtual void Cerrarsinborrar(const std::u16string& motivo) = 0;

  // SaveDialog1 and OpenDialog1 (Dialogoguardar(), Dialogoabrir()); nothing
  // when the user cancels.
  virtual std::optional<std::u16string> Elegirarchivoparaguardar() = 0;
  virtual std::optional<std::u16string> Elegirarchivoparaabrir() = 0;
};

// "Guardar": nothing when there are no unsaved changes; an untitled set goes
// to Guardarcomo; otherwise the set is written over its file. Gives whether
// the set is in its file, known to be on the disk (false: a pending open, new
// set or close must stop). A file in place whose folder's sync failed holds
// the set, but a power cut may take it back: the set stays unsaved.
bool Guardarconjunto(Ventanadeconjunto& ventana);

// "Guardar como...": asks for a file; cancelled, nothing changes. Otherwise the
// set is written into it. Written, the file becomes the set's file, the set
// is marked saved and reopened from it as the current set; not written, the
// failure is shown and the set's file, title and saved flag stay as they
// were. Gives whether the set was written, known to be on the disk. The
// reopen may clear the saved flag again: a tree it had to rebuild from the
// records is not in the file yet; so does a file in place whose folder's
// sync failed (the file and the title still follow it).
// The data folder's note names the file before the file is written
// (Guardarconjuntocomo), so a reopen that did not bring the set in leaves
// the working set, which the file now holds, under that file's name. What a
// failed reopen tells comes after kGuardadosinreabrir: the set was saved.
bool Guardarcomo(Ventanadeconjunto& ventana);

// Makes a set file the current set. Before the data folder's files are
// swapped nothing changes (files, tables, tree, title, saved flag); afterwards
// the window is cleared, the set named and saved, the current shift reread,
// the index loaded. Every failure is shown. A record file of the shift that
// is there but does not open (the window tries twice) is told in the box of
// a file that does not open, and the window closes without clearing
// anything (Cerrarsinborrar): the set is whole in the data folder, and its
// shift is never shown as if it had no records.
void Abrirconjunto(Ventanadeconjunto& ventana, std::u16string archivo);

// "Abrir...": offers to keep unsaved changes, asks for a file, opens it.
void Abrir(Ventanadeconjunto& ventana);

// "Nuevo": offers to keep unsaved changes, clears the working set, starts an
// empty untitled set on shift 1.
void Nuevo(Ventanadeconjunto& ventana);

// Clears the working set: every ".dat" file of the data folder is deleted and
// the window left untitled, saved, with the plain title, an empty tree and
// empty entry pages. False, with its message shown and nothing changed, when
// the clear could not be done whole: the command that asked must stop.
bool Eliminaarchivos(Ventanadeconjunto& ventana);

// Ends a swap of the working set that a killed run left, and puts back into
// the data folder the files that a failed restore left in a folder aside
// (Limpiarrestos); when the working set changed the set is marked changed,
// so the question that follows offers to save it. A swap that cannot be
// ended is told, with the folder that holds its files (or its mark, when
// the mark does not fit); so is a mark that could not be removed.
void Recogerrestos(Ventanadeconjunto& ventana);
// What the window makes of a tidying already done (the start's): the set
// marked changed when the working set changed, a swap not ended told.
void Mostrarrestos(Ventanadeconjunto& ventana, const Restos& restos);
// What a start ends first in the data folder (ending in "/"), before it
// reads a file there (Recogerrestosdelinicio): this program's work copy
// "temp.tvl" goes, and a damaged journal takes the timetables with it.
Restosdelinicio Recogerrestosaliniciar(const std::string& carpeta);

// Recogerrestos, then, with unsaved changes, asks whether to keep them (Yes
// saves first). False when the command must stop: the save did not happen,
// or no answer came.
bool Conservarcambios(Ventanadeconjunto& ventana);

// The set to open at start-up, from the whole command line (the program's
// name first): the one argument after the name,
// made absolute against the current folder; nothing for any other count.
std::optional<std::u16string> Conjuntodelalinea(const std::vector<std::u16string>& argumentos);

}  // namespace tarvelo
