// The set commands over a stand-in main window: what each command changes,
// shows and asks, in the states the window can be in.
#include "sets/comandos.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string_view>

#include "durable/intercambio.h"
#include "durable/sistema.h"
#include "platform/dialogosguionados.h"
#include "sets/archivodeconjunto.h"
#include "sets/nota.h"
#include "sets/nuevo.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/registros.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "store/version.h"
#include "tests/sets/ayuda.h"
#include "tests/support/carpetas.h"
#include "tests/support/llamadas.h"

namespace tarvelo {
namespace {

using prueba::Existe;

using plataforma::Llamada;
using plataforma::Respuesta;
using prueba::Bytes;
using prueba::Instantanea;
using prueba::Leerbytes;
using prueba::Patron;
using prueba::Texto;
using Llamadas = std::vector<std::string>;

const std::string kAcmanana =
    "acma\xC3\xB1"
    "ana.dat";
const Llamadas kReapertura = {"Cerrararchivos",   "Reiniciararbol", "Limpiarentradas",
                              "archivoconjunto",  "guardado",       "titulo",
                              "Abrirturnoactual", "Cargarindice"};

class Comandos : public prueba::Conconjuntos {
 protected:
  // The text is the first line given, one of the data folder's three files
  // by its full path, and the cause.
  bool Unodelosarchivos(const std::u16string& texto, std::u16string_view primera, std::u16string_view causa) const {
    for (const std::string& n : {kAcmanana, std::string("mat1.dat"), std::string("indice.dat")})
      if (texto == std::u16string(primera) + Utf8aUtf16(datos + n) + std::u16string(causa)) return true;
    return false;
  }
  void SetUp() override {
    Conconjuntos::SetUp();
    prueba::Escribirbytes(datos + kAcmanana, Patron(248, 1));
    prueba::Escribirbytes(datos + "mat1.dat", Patron(424, 2));
    prueba::Escribirtexto(datos + "indice.dat",
                          "1 - Turno ma\xC3\xB1"
                          "ana\r\n");
  }
  std::u16string Ruta(const std::string& nombre) const { return Utf8aUtf16(conjuntos + nombre); }
  std::map<std::string, Bytes> Datos() {
    auto todo = Instantanea(datos);
    std::erase_if(todo, [](const auto& e) { return !e.first.ends_with(".dat"); });
    return todo;
  }
  // The texts of the plain messages shown so far.
  std::vector<std::u16string> Mensajessimples() const { return prueba::Mensajessimples(dialogos); }
  void Pregunta(const Llamada& l) {
    EXPECT_EQ(l.tipo, Llamada::mensaje);
    EXPECT_EQ(l.cuadro.propietario, ventana.Propietario());
    EXPECT_EQ(l.cuadro.texto,
              u"Ha habido cambios en el conjunto actual; ¿desea conservarlos?\n(Pulse \"Sí\" para "
              u"guardar)");
    EXPECT_EQ(l.cuadro.titulo, u"Abrir");
    EXPECT_EQ(l.cuadro.botones, plataforma::Botones::sino);
    EXPECT_EQ(l.cuadro.icono, plataforma::Icono::pregunta);
  }

  plataforma::Dialogosguionados dialogos;
  prueba::Ventanafalsa ventana;
};

// --- "Guardar" and "Guardar como..." in every state ------------------------

TEST_F(Comandos, GuardarSinCambiosNoHaceNada) {
  for (std::u16string archivo : {std::u16string(), Ruta("escuela.tvl")}) {
    ventana.archivoconjunto = archivo;
    ventana.llamadas.clear();
    EXPECT_TRUE(Guardarconjunto(ventana));
    EXPECT_TRUE(ventana.llamadas.empty());
    EXPECT_TRUE(dialogos.llamadas.empty());
    EXPECT_FALSE(Existe(conjuntos + "escuela.tvl"));
  }
}

TEST_F(Comandos, GuardarSinTituloYDialogoCancelado) {
  ventana.guardado = false;
  EXPECT_FALSE(Guardarconjunto(ventana));
  EXPECT_EQ(ventana.llamadas, Llamadas{"Dialogoguardar"});
  EXPECT_FALSE(ventana.guardado);
  EXPECT_TRUE(ventana.archivoconjunto.empty());
}

TEST_F(Comandos, GuardarSinTituloEsGuardarComo) {
  ventana.guardado = false;
  ventana.paraguardar.push_back(Ruta("escuela.tvl"));
  EXPECT_TRUE(Guardarconjunto(ventana));
  Llamadas esperadas = {"Dialogoguardar", "archivoconjunto", "guardado", "titulo"};
  esperadas.insert(esperadas.end(), kReapertura.begin(), kReapertura.end());
  EXPECT_EQ(ventana.llamadas, esperadas);
  EXPECT_EQ(ventana.archivoconjunto, Ruta("escuela.tvl"));
  EXPECT_TRUE(ventana.guardado);
  EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - escuela");
  // "3 ", "acmañana.dat 248 ", "indice.dat 19 ", "mat1.dat 424 ", then the images.
  EXPECT_EQ(Leerbytes(conjuntos + "escuela.tvl").size(), 2u + 17 + 14 + 13 + 248 + 19 + 424);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Comandos, GuardarConTituloReescribeSinReabrir) {
  prueba::Escribirtexto(conjuntos + "escuela.tvl", "anterior");
  ventana.archivoconjunto = Ruta("escuela.tvl");
  ventana.guardado = false;
  EXPECT_TRUE(Guardarconjunto(ventana));
  EXPECT_EQ(ventana.llamadas, Llamadas{"guardado"});
  EXPECT_TRUE(ventana.guardado);
  EXPECT_EQ(ventana.titulo, u"Tarvelo 1.0");
  Bytes escrito = Leerbytes(conjuntos + "escuela.tvl");
  escrito.resize(19);
  EXPECT_EQ(escrito, Texto("3 acma\xF1"
                           "ana.dat 248 "));
}

TEST_F(Comandos, GuardarConTituloQueFallaQuedaSinGuardar) {
  ventana.archivoconjunto = Ruta("falta/escuela.tvl");
  ventana.guardado = false;
  EXPECT_FALSE(Guardarconjunto(ventana));
  EXPECT_FALSE(ventana.guardado);
  EXPECT_EQ(Mensajessimples(), std::vector<std::u16string>{u"No se pudo guardar el conjunto\n" +
                                                           Ruta("falta/escuela.tvl") +
                                                           u"\nNo existe el archivo o el directorio."});
}

// The set is in its file even when the reopen had to rebuild its tree: what
// waited for the save (an open, a new set, the close) goes on.
TEST_F(Comandos, UnArbolReconstruidoAlReabrirNoDeshaceElGuardado) {
  ventana.guardado = false;
  ventana.reconstruir = true;
  ventana.paraguardar.push_back(Ruta("escuela.tvl"));
  EXPECT_TRUE(Guardarconjunto(ventana));
  EXPECT_EQ(ventana.archivoconjunto, Ruta("escuela.tvl"));
  EXPECT_TRUE(Existe(conjuntos + "escuela.tvl"));
  EXPECT_FALSE(ventana.guardado);  // the rebuilt tree is not in the file yet
}

TEST_F(Comandos, GuardarComoCanceladoNoCambiaNada) {
  ventana.archivoconjunto = Ruta("escuela.tvl");
  ventana.guardado = false;
  EXPECT_FALSE(Guardarcomo(ventana));
  EXPECT_EQ(ventana.llamadas, Llamadas{"Dialogoguardar"});
  EXPECT_EQ(ventana.archivoconjunto, Ruta("escuela.tvl"));
  EXPECT_FALSE(ventana.guardado);
}

TEST_F(Comandos, GuardarComoSiempreEscribeYReabre) {
  ventana.archivoconjunto = Ruta("escuela.tvl");  // saved, titled: still written
  ventana.paraguardar.push_back(Ruta("copia.tvl"));
  EXPECT_TRUE(Guardarcomo(ventana));
  EXPECT_EQ(ventana.archivoconjunto, Ruta("copia.tvl"));
  EXPECT_TRUE(ventana.guardado);
  EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - copia");
  EXPECT_EQ(ventana.profesores, Patron(248, 1));  // shift 1 reread from the reopened set
  EXPECT_EQ(ventana.indice, Texto("1 - Turno ma\xC3\xB1"
                                  "ana\r\n"));
  EXPECT_EQ(Datos().size(), 3u);
  EXPECT_FALSE(Existe(datos + kArchivotemporal));
}

const std::u16string kNoasegurado =
    u"El conjunto se guardó, pero el sistema no pudo confirmar que quedara grabado en el disco; si el equipo se "
    u"apagara ahora, podría perderse:\n";
const std::u16string kNodadoporguardado =
    u"\nError de entrada/salida.\nPor eso Tarvelo no lo da por guardado: antes de cerrar, abrir otro conjunto o "
    u"crear uno nuevo, volverá a preguntarle si desea guardarlo.";

// "Guardar como" over another set file whose folder's sync fails once the
// file is in place: the file holds the set, so the title and the set's file
// follow it; but a power cut may still take it back, so the set is not
// saved: the user is told it may not last, and a pending command stops.
TEST_F(Comandos, GuardarComoEnLugarSinSincronizarSigueAlArchivo) {
  prueba::Escribirtexto(conjuntos + "otro.tvl", "anterior");
  ventana.archivoconjunto = Ruta("base.tvl");
  ventana.titulo = Titulodeprograma() + u" - base";
  ventana.guardado = false;
  ventana.paraguardar.push_back(Ruta("otro.tvl"));
  {
    prueba::Vigilanciacon fallar([&](tarvelo::sistema::Llamada& l) {
      return std::string_view(l.nombre) == "fsync-carpeta" && l.ruta == conjuntos ? EIO : 0;
    });
    EXPECT_FALSE(Guardarcomo(ventana));
  }
  EXPECT_EQ(ventana.archivoconjunto, Ruta("otro.tvl"));
  EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - otro");
  EXPECT_FALSE(ventana.guardado);
  EXPECT_EQ(Mensajessimples(), std::vector<std::u16string>{kNoasegurado + Ruta("otro.tvl") + kNodadoporguardado});
  EXPECT_NE(Leerbytes(conjuntos + "otro.tvl"), Texto("anterior"));
}

// "Guardar" whose set file's folder cannot be synced after the file is in
// place: not known to last, the set stays unsaved, and a close that asked
// for the save stops instead of clearing the working set, which a power cut
// would then leave only in a file it may take back. The next save that
// lasts makes it saved.
TEST_F(Comandos, GuardarSinSincronizarNoDaPorGuardadoNiDejaCerrar) {
  ventana.archivoconjunto = Ruta("escuela.tvl");
  ventana.guardado = false;
  const auto datosantes = Datos();
  const auto sincarpeta = [&](const std::function<void()>& hacer) {
    prueba::Vigilanciacon fallar([&](tarvelo::sistema::Llamada& l) {
      return std::string_view(l.nombre) == "fsync-carpeta" && l.ruta == conjuntos ? EIO : 0;
    });
    hacer();
  };
  sincarpeta([&] { EXPECT_FALSE(Guardarconjunto(ventana)); });
  EXPECT_FALSE(ventana.guardado);
  EXPECT_EQ(Mensajessimples(), std::vector<std::u16string>{kNoasegurado + Ruta("escuela.tvl") + kNodadoporguardado});
  EXPECT_TRUE(Existe(conjuntos + "escuela.tvl"));
  // Closing asks again; "Sí" saves, the sync fails again: the close stops.
  dialogos.Responder(plataforma::Respuesta::si);
  sincarpeta([&] { EXPECT_FALSE(Conservarcambios(ventana)); });
  EXPECT_FALSE(ventana.guardado);
  EXPECT_EQ(Datos(), datosantes);
  // A save that lasts.
  EXPECT_TRUE(Guardarconjunto(ventana));
  EXPECT_TRUE(ventana.guardado);
}

// Saved, but the reopen is refused before the swap: the title still names
// the file the set now lives in.
TEST_F(Comandos, GuardarComoConReaperturaRechazadaNombraElArchivoNuevo) {
  ventana.guardado = false;
  ventana.paraguardar.push_back(Ruta("copia.tvl"));
  {
    prueba::Movimientofallido fallo(0, EBUSY);  // the reopen's first move aside
    Guardarcomo(ventana);
  }
  EXPECT_EQ(ventana.archivoconjunto, Ruta("copia.tvl"));
  EXPECT_TRUE(ventana.guardado);
  EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - copia");
  // The message says first that the set was saved, then names the file
  // whose move failed.
  ASSERT_EQ(Mensajessimples().size(), 1u);
  EXPECT_TRUE(Unodelosarchivos(Mensajessimples()[0],
                               u"El conjunto se guardó en su archivo, pero no se pudo volver a abrir desde "
                               u"él:\nHa ocurrido un error al intentar abrir el archivo de datos.\n",
                               u"\nEl recurso está ocupado."))
      << Utf16aUtf8(Mensajessimples()[0]);
  EXPECT_EQ(Datos().size(), 3u);
  // The working set is the one the new file holds: the data folder's note
  // names that file, as the window does.
  int error = 0;
  EXPECT_EQ(Leernota(datos, error), Ruta("copia.tvl"));
  EXPECT_EQ(error, 0);
}

// Saved, swapped in, but the reopened shift's records do not open: the box
// of a file that does not open says first that the set was saved, and the
// window closes keeping every file, under the new file's name.
TEST_F(Comandos, GuardarComoConTurnoIlegibleDiceQueSeGuardo) {
  ventana.guardado = false;
  ventana.paraguardar.push_back(Ruta("copia.tvl"));
  ventana.falloalabrir = u"Error al intentar abrir el archivo de profesores.";
  EXPECT_TRUE(Guardarcomo(ventana));
  const std::u16string texto =
      u"El conjunto se guardó en su archivo, pero no se pudo volver a abrir desde él:\nSe produjo un error al "
      u"intentar abrir el archivo.\nError al intentar abrir el archivo de profesores." +
      std::u16string(tarvelo::kTurnoilegible);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, texto);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Archivo");
  EXPECT_EQ(ventana.llamadas.back(), "Cerrarsinborrar");
  EXPECT_EQ(ventana.cerrada, texto);
  EXPECT_EQ(ventana.archivoconjunto, Ruta("copia.tvl"));
  EXPECT_TRUE(ventana.guardado);
}

// The working set was opened from "escuela.tvl", changed, and is saved as
// "copia.tvl": the data folder's note names "copia.tvl", on the disk,
// before that file takes its name, so a run cut from then on never starts
// under the name of "escuela.tvl", which keeps other records and which a
// "Guardar" would write over.
TEST_F(Comandos, GuardarComoNombraElArchivoAntesDeEscribirlo) {
  ASSERT_EQ(Crearnota(datos, Ruta("escuela.tvl")), 0);
  ventana.archivoconjunto = Ruta("escuela.tvl");
  ventana.guardado = false;
  ventana.paraguardar.push_back(Ruta("copia.tvl"));
  const std::string destino = conjuntos + "copia.tvl";
  std::string alnombrarlo = "no se nombró";
  bool sincronizada = false;  // the note's folder synced after its rename
  {
    prueba::Vigilanciacon mirar([&](tarvelo::sistema::Llamada& l) {
      const std::string_view n = l.nombre;
      if (n == "fsync-carpeta" && l.ruta && (std::string(l.ruta) + "/").starts_with(datos)) sincronizada = true;
      if (n == "rename" && l.ruta && std::string_view(l.ruta).starts_with(datos + "." + kNotadeconjunto))
        sincronizada = false;
      // The set file takes its name: by a rename, or by a link of a file made without one.
      if ((n == "rename" || n == "linkat") && l.destino == destino) {
        const Bytes nota = Leerbytes(datos + kNotadeconjunto);
        alnombrarlo = (sincronizada ? "" : "sin sincronizar: ") + std::string(nota.begin(), nota.end());
      }
      return 0;
    });
    EXPECT_TRUE(Guardarcomo(ventana));
  }
  EXPECT_EQ(alnombrarlo, Textodenota(Ruta("copia.tvl")));
  int error = 0;
  EXPECT_EQ(Leernota(datos, error), Ruta("copia.tvl"));
  EXPECT_EQ(ventana.archivoconjunto, Ruta("copia.tvl"));
}

// A note that cannot be made to name the new file stops the save before the
// file is touched: told with the note and why, the window, the note and the
// files as they were, and no work copy left. A save that fails later puts
// the old note back; one that cannot is told, since the set would then
// start under the new file's name.
TEST_F(Comandos, UnaNotaQueNoSePuedeEscribirDetieneElGuardado) {
  const std::string nota = datos + kNotadeconjunto;
  ASSERT_EQ(Crearnota(datos, Ruta("escuela.tvl")), 0);
  ventana.archivoconjunto = Ruta("escuela.tvl");
  ventana.titulo = Titulodeprograma() + u" - escuela";
  ventana.guardado = false;
  ventana.paraguardar.push_back(Ruta("copia.tvl"));
  {
    prueba::Vigilanciacon disco([&](tarvelo::sistema::Llamada& l) {
      const std::string_view ruta = l.ruta ? l.ruta : "";
      return std::string_view(l.nombre) == "mkostemp" && ruta.starts_with(datos + "." + kNotadeconjunto + ".") ? EIO
                                                                                                                 : 0;
    });
    EXPECT_FALSE(Guardarcomo(ventana));
  }
  ASSERT_EQ(Mensajessimples(), std::vector<std::u16string>{Textodeconjuntonoguardado(
                                   conjuntos + "copia.tvl", Textodenotasinanotar(datos, EIO))});
  EXPECT_EQ(Mensajessimples()[0],
            u"No se pudo guardar el conjunto\n" + Ruta("copia.tvl") +
                u"\nNo se pudo anotar en la carpeta de datos que su trabajo pasa a ser el de ese archivo:\n" +
                Utf8aUtf16(nota) + u"\nError de entrada/salida.");
  EXPECT_EQ(ventana.archivoconjunto, Ruta("escuela.tvl"));
  EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - escuela");
  EXPECT_FALSE(ventana.guardado);
  int error = 0;
  EXPECT_EQ(Leernota(datos, error), Ruta("escuela.tvl"));
  EXPECT_FALSE(Existe(conjuntos + "copia.tvl"));
  EXPECT_FALSE(Existe(datos + kArchivotemporal));

  // The set file not made (its new file refused), the note is put back;
  // then the same with that replace failing too.
  for (const bool repuesta : {true, false}) {
    dialogos.llamadas.clear();
    ventana.paraguardar.push_back(Ruta("copia.tvl"));
    int notas = 0;  // the note's replaces: the second puts the old one back
    {
      prueba::Vigilanciacon disco([&](tarvelo::sistema::Llamada& l) {
        const std::string_view n = l.nombre, ruta = l.ruta ? l.ruta : "";
        if (l.cambia && (n == "open" || n == "mkostemp") && ruta.starts_with(conjuntos)) return EIO;
        if (n != "mkostemp" || !ruta.starts_with(datos + "." + kNotadeconjunto + ".")) return 0;
        return ++notas == 2 && !repuesta ? EIO : 0;
      });
      EXPECT_FALSE(Guardarcomo(ventana));
    }
    EXPECT_EQ(notas, 2);
    EXPECT_EQ(ventana.archivoconjunto, Ruta("escuela.tvl"));
    const std::vector<std::u16string> dicho = Mensajessimples();
    ASSERT_EQ(dicho.size(), 1u);
    EXPECT_TRUE(dicho[0].starts_with(u"No se pudo guardar el conjunto\n" + Ruta("copia.tvl") + u"\n"));
    const std::u16string sinrestaurar = Textodenotasinrestaurar(datos, Ruta("copia.tvl"), EIO);
    EXPECT_EQ(dicho[0].ends_with(u"\n\n" + sinrestaurar), !repuesta) << Utf16aUtf8(dicho[0]);
    EXPECT_EQ(Leernota(datos, error), repuesta ? Ruta("escuela.tvl") : Ruta("copia.tvl"));
    EXPECT_FALSE(Existe(conjuntos + "copia.tvl"));
  }
  EXPECT_EQ(Textodenotasinrestaurar(datos, Ruta("copia.tvl"), EIO),
            u"La carpeta de datos quedó anotada como trabajo de copia, y no se pudo volver a anotar como estaba:\n" +
                Utf8aUtf16(nota) +
                u"\nError de entrada/salida.\nSi Tarvelo se interrumpiera antes de cerrarse, al iniciarse de nuevo "
                u"lo mostraría con ese nombre.");
}

// While it lives, the file system makes no file without a name: a set file
// is made under a name as the data folder's files are (O_TMPFILE refused as
// by a file system that does not have it), counted in `copias`.
class Otrosistemadearchivos {
 public:
  Otrosistemadearchivos() { copias = 0; }
  ~Otrosistemadearchivos() = default;
  Otrosistemadearchivos(const Otrosistemadearchivos&) = delete;
  Otrosistemadearchivos& operator=(const Otrosistemadearchivos&) = delete;
  static inline int copias = 0;

 private:
  prueba::Vigilanciacon vigilante{[](tarvelo::sistema::Llamada& l) {
    const bool sinnombre = std::string_view(l.nombre) == "open" && (l.banderas & O_TMPFILE) == O_TMPFILE;
    copias += sinnombre;
    return sinnombre ? EOPNOTSUPP : 0;
  }};
};

// The set file is the user's: "Guardar como" to a new file gives it the mode
// his umask gives, "Guardar" over it keeps the mode it has; the same on a
// file system that makes no file without a name. The data folder stays
// owner-only.
TEST_F(Comandos, ElArchivoDelConjuntoTieneLosPermisosDelUsuario) {
  int n = 0;
  for (bool otrosistema : {false, true}) {
    for (unsigned mascara : {022u, 077u}) {
      const std::string nombre = "escuela" + std::to_string(n++) + ".tvl";
      std::optional<Otrosistemadearchivos> copiado;
      if (otrosistema) copiado.emplace();
      prueba::Conmascara con(mascara);
      ventana.guardado = false;
      ventana.paraguardar.push_back(Ruta(nombre));
      ASSERT_TRUE(Guardarcomo(ventana)) << nombre;
      EXPECT_EQ(prueba::Permisos(conjuntos + nombre), 0666u & ~mascara) << nombre;
      ASSERT_EQ(chmod((conjuntos + nombre).c_str(), 0640), 0);
      ventana.guardado = false;
      ASSERT_TRUE(Guardarconjunto(ventana)) << nombre;
      EXPECT_EQ(ventana.archivoconjunto, Ruta(nombre));
      EXPECT_EQ(prueba::Permisos(conjuntos + nombre), 0640u) << nombre;
      EXPECT_EQ(Otrosistemadearchivos::copias, otrosistema ? 2 : 0) << nombre;
      EXPECT_TRUE(Mensajessimples().empty()) << nombre;
      for (const auto& [archivo, bytes] : Instantanea(datos)) {
        const unsigned esperado = archivo.ends_with("/") ? 0700u : 0600u;
        EXPECT_EQ(prueba::Permisos(datos + archivo), esperado) << archivo;
      }
      EXPECT_FALSE(Existe(datos + kArchivotemporal));
    }
  }
}

// A save that did not happen changes nothing of the window: not the set's
// file (a later "Guardar" writes where the title says, or asks again for an
// untitled set), not its title, not its saved flag; nor the set file it had,
// nor the data folder. Whether the move failed or a data file could not be
// read, and from either command.
TEST_F(Comandos, UnGuardadoFallidoDejaLaVentanaComoEstaba) {
  struct Caso {
    const char* que;
    bool guardarcomo;
    bool contitulo;
    bool guardado;
    bool ilegible;  // else the chosen file's folder is missing
  };
  const Caso casos[] = {
      {"Guardar como, sin título, con cambios, sin carpeta", true, false, false, false},
      {"Guardar como, con título, guardado, sin carpeta", true, true, true, false},
      {"Guardar como, con título, con cambios, sin carpeta", true, true, false, false},
      {"Guardar como, sin título, con cambios, ilegible", true, false, false, true},
      {"Guardar como, con título, guardado, ilegible", true, true, true, true},
      {"Guardar como, con título, con cambios, ilegible", true, true, false, true},
      {"Guardar, con título, con cambios, ilegible", false, true, false, true},
  };
  const std::u16string ilegible = u"\nNo se puede leer el archivo de datos\n" + Utf8aUtf16(datos) +
                                  u"mat2.dat\nEs un vínculo simbólico a un archivo que no existe.";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    unlink((datos + "mat2.dat").c_str());
    if (c.ilegible) {
      ASSERT_EQ(symlink("no-esta.dat", (datos + "mat2.dat").c_str()), 0);
    }
    prueba::Escribirtexto(conjuntos + "escuela.tvl", "anterior");
    prueba::Escribirtexto(conjuntos + "copia.tvl", "otra anterior");
    dialogos.llamadas.clear();
    ventana.llamadas.clear();
    ventana.archivoconjunto = c.contitulo ? Ruta("escuela.tvl") : u"";
    ventana.titulo = c.contitulo ? Titulodeprograma() + u" - escuela" : Titulodeprograma();
    ventana.guardado = c.guardado;
    const std::u16string elegido = c.ilegible ? Ruta("copia.tvl") : Ruta("falta/copia.tvl");
    ventana.paraguardar.push_back(elegido);
    const auto antes = prueba::Instantaneasinseguir(datos);
    const std::u16string archivoantes = ventana.archivoconjunto, tituloantes = ventana.titulo;

    EXPECT_FALSE(c.guardarcomo ? Guardarcomo(ventana) : Guardarconjunto(ventana));

    EXPECT_EQ(ventana.llamadas, c.guardarcomo ? Llamadas{"Dialogoguardar"} : Llamadas{"noguardado"});
    EXPECT_EQ(ventana.archivoconjunto, archivoantes);
    EXPECT_EQ(ventana.titulo, tituloantes);
    EXPECT_EQ(ventana.guardado, c.guardado);
    // The file the set was to go into: the one chosen, or for "Guardar" its own.
    const std::u16string destino = c.guardarcomo ? elegido : archivoantes;
    EXPECT_EQ(Mensajessimples(),
              std::vector<std::u16string>{u"No se pudo guardar el conjunto\n" + destino +
                                          (c.ilegible ? ilegible : u"\n" + Textodeultimoerror(ENOENT))});
    EXPECT_EQ(Leerbytes(conjuntos + "escuela.tvl"), Texto("anterior"));
    EXPECT_EQ(Leerbytes(conjuntos + "copia.tvl"), Texto("otra anterior"));
    // A move that failed leaves its work copy for the next save to replace;
    // a refused save wrote nothing at all.
    auto despues = prueba::Instantaneasinseguir(datos);
    if (!c.ilegible) {
      EXPECT_EQ(despues.erase(kArchivotemporal), 1u);
    }
    EXPECT_EQ(despues, antes);
    ventana.paraguardar.clear();
    unlink((datos + kArchivotemporal).c_str());
  }
}

TEST_F(Comandos, GuardarComoSinCarpetaDeDatosNoMarcaGuardado) {
  setenv("XDG_DATA_HOME", (entorno.Raiz() + "/otra").c_str(), 1);
  ventana.guardado = false;
  ventana.paraguardar.push_back(Ruta("copia.tvl"));
  Guardarcomo(ventana);
  EXPECT_FALSE(ventana.guardado);
  EXPECT_TRUE(ventana.archivoconjunto.empty());
  EXPECT_EQ(ventana.llamadas, Llamadas{"Dialogoguardar"});
  EXPECT_EQ(Mensajessimples(),
            std::vector<std::u16string>{u"No hay datos generados por la aplicación."});
  EXPECT_FALSE(Existe(conjuntos + "copia.tvl"));
}

// --- Opening ----------------------------------------------------------------

TEST_F(Comandos, AbrirconjuntoConservaElTurnoYNombraElConjunto) {
  prueba::Escribirbytes(conjuntos + "Escuela 2018.tvl",
                        prueba::Unir({Texto("2 actarde.dat 3 mat2.dat 2 PPPAA")}));
  ventana.turno = 2;
  ventana.guardado = false;
  Abrirconjunto(ventana, Ruta("Escuela 2018.tvl"));
  EXPECT_EQ(ventana.llamadas, kReapertura);
  EXPECT_EQ(ventana.turno, 2);
  EXPECT_EQ(ventana.profesores, Texto("PPP"));
  EXPECT_EQ(ventana.asignaturas, Texto("AA"));
  EXPECT_EQ(ventana.archivoconjunto, Ruta("Escuela 2018.tvl"));
  EXPECT_TRUE(ventana.guardado);
  EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - Escuela 2018");
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Comandos, UnConjuntoRechazadoNoTocaLaVentana) {
  ventana.archivoconjunto = Ruta("actual.tvl");
  ventana.guardado = false;
  ventana.titulo = Titulodeprograma() + u" - actual";
  const auto antes = Instantanea(datos);
  for (const char* contenido : {"", "texto cualquiera", "1 ../x.dat 1 x", "1 mat1.dat 99 x"}) {
    SCOPED_TRACE(contenido);
    prueba::Escribirtexto(conjuntos + "malo.tvl", contenido);
    Abrirconjunto(ventana, Ruta("malo.tvl"));
    EXPECT_TRUE(ventana.llamadas.empty());
    EXPECT_EQ(ventana.archivoconjunto, Ruta("actual.tvl"));
    EXPECT_FALSE(ventana.guardado);
    EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - actual");
    EXPECT_EQ(Instantanea(datos), antes);
  }
  // Each names the file and what is wrong with it.
  const std::u16string malo = Ruta("malo.tvl") + u"\n";
  EXPECT_EQ(Mensajessimples(),
            (std::vector<std::u16string>{
                u"Error en la lectura de datos.\n" + malo + tarvelo::kNoesconjunto,
                u"Error en la lectura de datos.\n" + malo + tarvelo::kNoesconjunto,
                u"Error en generación de archivos auxiliares:\n" + malo + tarvelo::kNombreajeno,
                u"Error en generación de archivos auxiliares:\n" + malo + tarvelo::kConjuntoincompleto}));
}

// The shift's records are in the data folder but do not open: the window
// says so in the box of a file that does not open and closes keeping every
// file, rather than go on showing the shift empty (tests/app/menuarchivo_test
// holds it over the real window).
TEST_F(Comandos, UnArchivoDeRegistrosQueNoAbreSeMuestraEnUnCuadroDeArchivoYCierraSinBorrar) {
  prueba::Escribirtexto(conjuntos + "a.tvl", "0 ");
  ventana.falloalabrir = u"Error al intentar abrir el archivo de profesores.";
  Abrirconjunto(ventana, Ruta("a.tvl"));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const auto& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::mensaje);
  EXPECT_EQ(c.propietario, ventana.Propietario());
  const std::u16string texto =
      u"Se produjo un error al intentar abrir el archivo.\nError al intentar abrir el archivo de profesores." +
      std::u16string(tarvelo::kTurnoilegible);
  EXPECT_EQ(c.texto, texto);
  EXPECT_EQ(c.titulo, u"Archivo");
  EXPECT_EQ(c.botones, plataforma::Botones::aceptar);
  EXPECT_EQ(c.icono, plataforma::Icono::error);
  // Nothing more is loaded: the window closes over the set as it is.
  EXPECT_EQ(ventana.llamadas.back(), "Cerrarsinborrar");
  EXPECT_EQ(std::count(ventana.llamadas.begin(), ventana.llamadas.end(), "Cargarindice"), 0);
  EXPECT_EQ(ventana.cerrada, texto);
  // The set is in the data folder: the window names it.
  EXPECT_EQ(ventana.archivoconjunto, Ruta("a.tvl"));
  EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - a");
}

TEST_F(Comandos, AbrirconjuntoConElPropioCampoDeLaVentana) {
  prueba::Escribirtexto(conjuntos + "a.tvl", "0 ");
  ventana.archivoconjunto = Ruta("a.tvl");
  Abrirconjunto(ventana, ventana.archivoconjunto);
  EXPECT_EQ(ventana.archivoconjunto, Ruta("a.tvl"));
}

TEST_F(Comandos, AbrirSinCambiosNoPregunta) {
  prueba::Escribirtexto(conjuntos + "a.tvl", "0 ");
  ventana.paraabrir.push_back(Ruta("a.tvl"));
  Abrir(ventana);
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(ventana.llamadas.front(), "Dialogoabrir");
  EXPECT_EQ(ventana.archivoconjunto, Ruta("a.tvl"));
}

TEST_F(Comandos, AbrirConNoYCancelarNoMarcaGuardado) {
  ventana.guardado = false;
  dialogos.Responder(Respuesta::no);
  Abrir(ventana);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  Pregunta(dialogos.llamadas[0]);
  EXPECT_EQ(ventana.llamadas, Llamadas{"Dialogoabrir"});
  EXPECT_FALSE(ventana.guardado);
}

TEST_F(Comandos, AbrirConSiSinTituloYGuardadoCancelado) {
  ventana.guardado = false;
  dialogos.Responder(Respuesta::si);
  Abrir(ventana);
  EXPECT_EQ(ventana.llamadas, Llamadas{"Dialogoguardar"});
  EXPECT_FALSE(ventana.guardado);
}

TEST_F(Comandos, AbrirConSiGuardaPrimero) {
  prueba::Escribirtexto(conjuntos + "b.tvl", "1 mat3.dat 1 x");
  ventana.archivoconjunto = Ruta("a.tvl");
  ventana.guardado = false;
  ventana.paraabrir.push_back(Ruta("b.tvl"));
  dialogos.Responder(Respuesta::si);
  Abrir(ventana);
  EXPECT_EQ(Leerbytes(conjuntos + "a.tvl").size(), 2u + 17 + 14 + 13 + 248 + 19 + 424);
  EXPECT_EQ(ventana.archivoconjunto, Ruta("b.tvl"));
  // The opened set, and shift 1's record files the window made when it reopened them.
  EXPECT_EQ(Datos(), (std::map<std::string, Bytes>{
                         {kAcmanana, {}}, {"mat1.dat", {}}, {"mat3.dat", Texto("x")}}));
}

TEST_F(Comandos, SinRespuestaNoSeDescartaNada) {
  ventana.guardado = false;
  dialogos.Responder(Respuesta::ninguna);
  Abrir(ventana);
  dialogos.Responder(Respuesta::ninguna);
  Nuevo(ventana);
  EXPECT_TRUE(ventana.llamadas.empty());
  EXPECT_EQ(Datos().size(), 3u);
}

// --- "Nuevo" ------------------------------------------------------------------

TEST_F(Comandos, NuevoEmpiezaUnConjuntoVacioEnElTurnoUno) {
  prueba::Escribirtexto(conjuntos + "a.tvl", "1 mat3.dat 1 x");
  ventana.turno = 3;
  Abrirconjunto(ventana, Ruta("a.tvl"));
  ventana.llamadas.clear();
  Nuevo(ventana);
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(ventana.llamadas, (Llamadas{"Cerrararchivos", "Reiniciararbol", "archivoconjunto",
                                        "guardado", "titulo", "Limpiarentradas", "turno",
                                        "Abrirturnoactual", "Cargarindice", "Mostrarinicio"}));
  // The new set's records and index came in together, before the window opens them.
  EXPECT_TRUE(ventana.indiceenabrir);
  EXPECT_EQ(ventana.turno, 1);
  EXPECT_TRUE(ventana.archivoconjunto.empty());
  EXPECT_TRUE(ventana.guardado);
  EXPECT_EQ(ventana.titulo, Titulodeprograma());
  EXPECT_EQ(ventana.indice.size(), 52u);
  EXPECT_EQ(Datos(), (std::map<std::string, Bytes>{
                         {kAcmanana, {}}, {"indice.dat", Texto(Indicenuevo())}, {"mat1.dat", {}}}));
}

TEST_F(Comandos, NuevoConSiSinTituloYGuardadoCanceladoNoCambiaNada) {
  ventana.guardado = false;
  dialogos.Responder(Respuesta::si);
  Nuevo(ventana);
  EXPECT_EQ(ventana.llamadas, Llamadas{"Dialogoguardar"});
  EXPECT_EQ(Datos().size(), 3u);
}

TEST_F(Comandos, UnaLimpiezaFallidaDetieneNuevo) {
  ventana.archivoconjunto = Ruta("actual.tvl");
  ventana.guardado = false;
  ventana.turno = 2;
  dialogos.Responder(Respuesta::no);
  const auto antes = Instantanea(datos);
  {
    prueba::Movimientofallido fallo(1, EBUSY);
    Nuevo(ventana);
  }
  EXPECT_TRUE(ventana.llamadas.empty());
  EXPECT_EQ(ventana.archivoconjunto, Ruta("actual.tvl"));
  EXPECT_FALSE(ventana.guardado);
  EXPECT_EQ(ventana.turno, 2);
  EXPECT_EQ(Instantanea(datos), antes);
  ASSERT_EQ(Mensajessimples().size(), 1u);
  EXPECT_TRUE(Unodelosarchivos(Mensajessimples()[0], kErroralcrear, u"\nEl recurso está ocupado."))
      << Utf16aUtf8(Mensajessimples()[0]);
}

// A file that a failed restore left aside comes back before the question,
// which is then asked even though the set was saved, and the save keeps it.
TEST_F(Comandos, UnArchivoApartadoVuelveYSeOfreceGuardarlo) {
  prueba::Escribirtexto(conjuntos + "actual.tvl", "0 ");
  ventana.archivoconjunto = Ruta("actual.tvl");
  ventana.guardado = true;
  const std::string apartado = datos + ".tarvelo-apartado-abc123/";
  ASSERT_EQ(mkdir(apartado.c_str(), 0700), 0);
  prueba::Escribirtexto(apartado + "mat2.dat", "sin guardar");
  dialogos.Responder(Respuesta::si);
  Nuevo(ventana);
  ASSERT_FALSE(dialogos.llamadas.empty());
  Pregunta(dialogos.llamadas[0]);
  Bytes guardado = Leerbytes(conjuntos + "actual.tvl");
  const Bytes miembro = Texto("mat2.dat 11 ");
  EXPECT_NE(std::search(guardado.begin(), guardado.end(), miembro.begin(), miembro.end()),
            guardado.end());
  EXPECT_FALSE(Existe(apartado));
}

TEST_F(Comandos, SinCarpetaDeDatosNuevoSeDetiene) {
  setenv("XDG_DATA_HOME", (entorno.Raiz() + "/otra").c_str(), 1);
  Nuevo(ventana);
  EXPECT_TRUE(ventana.llamadas.empty());
  EXPECT_EQ(Mensajessimples(), std::vector<std::u16string>{
                                   u"No se encontró el directorio de trabajo.\nAsegúrese de tener "
                                   u"los permisos necesarios para operar el programa."});
  EXPECT_FALSE(Eliminaarchivos(ventana));
}

// --- A whole round ----------------------------------------------------------

TEST_F(Comandos, RegistrosDelTurnoDosVuelvenTrasGuardarNuevoYAbrir) {
  // Two teachers and a subject entered in shift 2, and the tree as saved.
  Profesor p[2];
  Ponercampo(p[0].nombre, u"Ana");
  Ponercampo(p[0].apellido, u"Pérez");
  p[0].numero = 1;
  Ponercampo(p[1].nombre, u"Íñigo");
  Ponercampo(p[1].apellido, u"Núñez");
  p[1].numero = 2;
  Asignatura a;
  Ponercampo(a.nombre, u"Matemática");
  Ponercampo(a.division, u"B");
  a.profesor = 2;
  a.numero = 1;
  a.anio = 3;
  a.grupo = 53;
  a.horassemanales = 4;
  const Bytes profesores(reinterpret_cast<const unsigned char*>(p),
                         reinterpret_cast<const unsigned char*>(p) + sizeof(p));
  const Bytes asignaturas(reinterpret_cast<const unsigned char*>(&a),
                          reinterpret_cast<const unsigned char*>(&a) + sizeof(a));
  const Bytes indice = Texto(
      "1 - Turno ma\xC3\xB1"
      "ana\r\n2 - Turno tarde\r\n\tN\xC3\xBA\xC3\xB1"
      "ez, \xC3\x8D\xC3\xB1igo\r\n"
      "\t\tMatem\xC3\xA1tica 3\xC2\xBA \"B\"\r\n\tP\xC3\xA9rez, Ana\r\n3 - Turno noche\r\n");
  prueba::Escribirbytes(datos + "actarde.dat", profesores);
  prueba::Escribirbytes(datos + "mat2.dat", asignaturas);
  prueba::Escribirbytes(datos + "indice.dat", indice);
  const auto conjunto = Datos();
  ventana.turno = 2;
  ventana.guardado = false;

  ventana.paraguardar.push_back(Ruta("Año 2026.tvl"));
  ASSERT_TRUE(Guardarconjunto(ventana));
  Nuevo(ventana);
  EXPECT_EQ(ventana.titulo, Titulodeprograma());
  EXPECT_EQ(Datos().size(), 3u);

  ventana.paraabrir.push_back(Ruta("Año 2026.tvl"));
  Abrir(ventana);
  EXPECT_EQ(Datos(), conjunto);
  EXPECT_EQ(ventana.indice, indice);
  EXPECT_EQ(ventana.titulo, Titulodeprograma() + u" - Año 2026");
  ventana.Ponerturno(2);  // the shift 2 button
  ventana.Abrirturnoactual();
  EXPECT_EQ(ventana.profesores, profesores);
  EXPECT_EQ(ventana.asignaturas, asignaturas);
  EXPECT_TRUE(dialogos.llamadas.empty());
}

// --- Start-up -------------------------------------------------------------------

TEST(Lineadeordenes, SoloUnArgumentoYSiempreAbsoluto) {
  EXPECT_FALSE(Conjuntodelalinea({u"tarvelo"}));
  EXPECT_FALSE(Conjuntodelalinea({u"tarvelo", u"a.tvl", u"b.tvl"}));
  EXPECT_EQ(Conjuntodelalinea({u"tarvelo", u"/srv/Año.tvl"}), u"/srv/Año.tvl");
  char actual[4096];
  ASSERT_TRUE(getcwd(actual, sizeof(actual)));
  EXPECT_EQ(Conjuntodelalinea({u"tarvelo", u"Año.tvl"}), Utf8aUtf16(actual) + u"/Año.tvl");
}

}  // namespace
}  // namespace tarvelo
