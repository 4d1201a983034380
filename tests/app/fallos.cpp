#include "tests/app/fallos.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/TFEdit.h"
#include "durable/intercambio.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "sets/abrir.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/registros.h"
#include "store/texto.h"
#include "tests/app/acciones.h"
#include "tests/app/corridas.h"
#include "tests/app/datos.h"
#include "tests/app/estado.h"
#include "tests/app/invariantes.h"
#include "tests/app/preparacion.h"
#include "tests/support/cortes.h"
#include "tests/support/vigilancia.h"

namespace prueba {
namespace {

namespace fs = std::filesystem;
using Lineas = std::vector<std::string>;

// The kill test's scenarios that change the records through their journal,
// and those that swap the working set.
const char* const kEntradas[] = {"bajadeprofesor", "bajadeturno", "bajadeasignatura", "altadeprofesor",
                                 "altadeasignatura", "cambiodeasignatura", "cambiodeasignaturaqueanula",
                                 "cambiodeasignaturaentrepaginas", "bajadeprofesorentrepaginas"};
const std::string kIntercambios[] = {"abrir", "nuevo", "guardarcomo", "guardarencima", "cerrar"};

// A call that makes a file's bytes or a folder's names durable.
bool Essincronizacion(const std::string& llamada) {
  return llamada == "fdatasync" || llamada == "fsync" || llamada == "fsync-carpeta";
}

// Where "Guardar" puts a set that has no file yet, in the set files' folder.
constexpr char kSintitulo[] = "g.tvl";

// --- The step ----------------------------------------------------------------

// A message the user is told, not a question put to him.
bool Esaviso(const plataforma::Llamada& l) {
  return l.tipo == plataforma::Llamada::mostrarmensaje || l.tipo == plataforma::Llamada::aviso ||
         (l.tipo == plataforma::Llamada::mensaje && l.cuadro.botones == plataforma::Botones::aceptar);
}

void Imprimir(const char* etiqueta, const Lineas& lineas) {
  for (const std::string& l : lineas) std::printf("%s %s\n", etiqueta, l.c_str());
}

// The message boxes shown from `desde` on, each as "aviso TEXT" or "pregunta TEXT".
void Imprimirmensajes(const char* etiqueta, const plataforma::Dialogosguionados& d, std::size_t desde) {
  for (std::size_t i = desde; i < d.llamadas.size(); ++i) {
    const plataforma::Llamada& l = d.llamadas[i];
    if (l.tipo == plataforma::Llamada::mensaje || Esaviso(l))
      std::printf("%s %s %s\n", etiqueta, Esaviso(l) ? "aviso" : "pregunta", Enunalinea(l.cuadro.texto).c_str());
  }
}

// What the window shows: its set file, and a start's lines (tests/app/
// estado.h: its title among them) without the messages, which go by the
// step that showed them.
Lineas Vista(TFEdit& f, const plataforma::Dialogosguionados& d) {
  Lineas v = {"archivo " + Campos(f).archivoconjunto};
  for (std::string& l : Estadodelinicio(f, d, Conjuntos()))
    if (!l.starts_with("mensaje ")) v.push_back(std::move(l));
  return v;
}

// The names written to a pipe that is no longer written to, one a line.
Lineas Leerllamadas(int fd) {
  std::string texto;
  char bufer[4096];
  for (ssize_t n; (n = read(fd, bufer, sizeof bufer)) > 0;) texto.append(bufer, std::size_t(n));
  close(fd);
  Lineas r;
  for (std::size_t i = 0, j; (j = texto.find('\n', i)) != std::string::npos; i = j + 1)
    r.push_back(texto.substr(i, j - i));
  return r;
}

// --- Looks -------------------------------------------------------------------

// A step's data folder, as its XDG folder names it (no call made).
std::string Datosdelpaso() { return Variable("XDG_DATA_HOME") + "/Quindeval/Tarvelo/"; }

// Counts the looks at the data folder and what is under it (an lstat, a
// stat, a folder opened or read, a file opened only to read it), prints
// each to `salida` when given, and fails the `fallida`-th with `codigo`.
class Miradasfallidas : public Vigilancia {
 public:
  Miradasfallidas(std::string carpeta, int n, int c, std::FILE* s)
      : Vigilancia(false), datos(std::move(carpeta)), fallida(n), codigo(c), salida(s) {}
  int hechas = 0;

 protected:
  int Mirar(Llamada& l) override {
    const std::string_view n = l.nombre;
    std::string ruta;
    if (n == "lstat" || n == "stat" || n == "opendir" || (n == "open" && !l.cambia && (l.banderas & O_ACCMODE) == O_RDONLY))
      ruta = l.ruta ? l.ruta : "";
    else if (n == "readdir")
      ruta = Rutadedescriptor(l.fd);
    else
      return 0;
    if (!(ruta + "/").starts_with(datos)) return 0;
    ++hechas;
    if (salida) {
      std::fprintf(salida, "mirada %s %s\n", l.nombre, ruta.c_str());
      std::fflush(salida);
    }
    return hechas == fallida ? codigo : 0;
  }

 private:
  std::string datos;
  int fallida, codigo;
  std::FILE* salida;
};

// The code the n-th failed look gets (from 1): each of the codes a look can
// fail with, in turn, so that every one of them meets looks of every kind
// over a scenario without a run more.
int Codigodemirada(std::size_t n) {
  return kMiradasfallidas[(n - 1) % std::size(kMiradasfallidas)];
}

std::string Codigosdemirada() {
  std::string r;
  for (int c : kMiradasfallidas) r += (r.empty() ? "\"" : ", \"") + tarvelo::Utf16aUtf8(tarvelo::Textodeultimoerror(c)) + "\"";
  return r;
}

// --- The check ---------------------------------------------------------------

// What a step printed, by the first word of each line.
struct Informe {
  std::map<std::string, Lineas> lineas;
  const Lineas& operator[](const std::string& etiqueta) const {
    static const Lineas ninguna;
    auto it = lineas.find(etiqueta);
    return it == lineas.end() ? ninguna : it->second;
  }
  bool Hay(const std::string& etiqueta) const { return lineas.count(etiqueta) > 0; }
};

Informe Leerinforme(const Salida& s) {
  Informe r;
  for (const std::string& l : s.lineas) {
    const std::size_t espacio = l.find(' ');
    r.lineas[l.substr(0, espacio)].push_back(espacio == std::string::npos ? "" : l.substr(espacio + 1));
  }
  return r;
}

Lineas Conprefijo(const Lineas& lineas, std::initializer_list<std::string_view> prefijos) {
  Lineas r;
  for (const std::string& l : lineas)
    for (std::string_view p : prefijos)
      if (l.starts_with(p)) {
        r.push_back(l);
        break;
      }
  return r;
}

// The working set among a folder's lines: its ".dat" files, by name, size and bytes.
Lineas Conjuntodetrabajo(const Lineas& lineas) {
  Lineas r;
  for (const std::string& l : Conprefijo(lineas, {"dato "}))
    if (l.substr(0, l.find(' ', 5)).ends_with(".dat")) r.push_back(l);
  return r;
}

// The working set a set file holds, unpacked into a folder of its own; `aviso`
// says why when it does not open.
Lineas Desempaquetar(const std::string& archivo, std::string& aviso) {
  const std::string raiz = Nuevaraiz();
  const tarvelo::Resultadodeapertura r = tarvelo::Ponerconjunto(raiz + "/", tarvelo::Utf8aUtf16(archivo));
  if (!r.cambiado) aviso = r.aviso ? Enunalinea(r.aviso->texto) : "no se abrió";
  Lineas lineas = Conjuntodetrabajo(Lineasdecarpeta("dato", raiz + "/"));
  fs::remove_all(raiz);
  return lineas;
}

// The hidden entries among a folder's lines (a mark, a journal, folders
// aside), by name: what a failure left behind beside the working set (whose
// note is part of it).
std::string Restos(const Lineas& lineas) {
  std::string r;
  for (const std::string& l : Conprefijo(lineas, {"dato ."})) {
    const std::string nombre = l.substr(5, l.find(' ', 5) - 5);
    if (nombre != tarvelo::kNotadeconjunto) r += " " + nombre;
  }
  return r;
}

bool Avisado(const Lineas& mensajes) { return !Conprefijo(mensajes, {"aviso "}).empty(); }

// What is wrong with the notices of a save, as the page export tells its
// own: one that says the set was not saved, or was saved but may not last,
// names the set file and ends in a cause, never an empty one, never a
// library's words.
Lineas Avisosdeguardado(const Lineas& mensajes) {
  Lineas mal;
  for (const std::string& m : Conprefijo(mensajes, {"aviso "})) {
    const bool nosalvo = m.starts_with("aviso No se pudo guardar el conjunto / ");
    if (!nosalvo && !m.starts_with("aviso El conjunto se guardó, pero")) continue;
    if (m.find(".tvl / ") == std::string::npos || m.ends_with(" / ") || m.find("stream") != std::string::npos)
      mal.push_back("un aviso de guardado sin su archivo o sin su causa: " + m.substr(6));
  }
  return mal;
}

// The set file an action wrote (one of the set files' folder that it made
// or changed), by name; "" when none.
std::string Conjuntoescrito(const Lineas& antes, const Lineas& tras) {
  const Lineas previos = Conprefijo(antes, {"conjunto "});
  for (const std::string& l : Conprefijo(tras, {"conjunto "}))
    if (std::find(previos.begin(), previos.end(), l) == previos.end()) return l.substr(9, l.find(' ', 9) - 9);
  return "";
}

// The set file the data folder's note names, by name ("ninguna" without one),
// and the one the window names, from the lines of Vista.
std::string Nombredenota(const Lineas& vista) {
  for (const std::string& l : Conprefijo(vista, {"nota "})) return l.substr(5, l.rfind(": ") - 5);
  return "ninguna";
}

std::string Nombredearchivo(const Lineas& vista) {
  const Lineas archivo = Conprefijo(vista, {"archivo "});
  if (archivo.empty() || archivo[0] == "archivo ") return "ninguna";
  return archivo[0].substr(archivo[0].rfind('/') + 1);
}

// What a notice (on one line, tests/app/estado.h) lacks to say what failed:
// the file, under the user's folders `raiz`, and the cause, the system's
// text for `codigo`; nor may it carry an empty cause or a library's words.
// Nothing when it says it all.
Lineas Faltasdelaviso(const std::string& aviso, const std::string& raiz, int codigo) {
  Lineas faltas;
  if (aviso.find(raiz + "/") == std::string::npos) faltas.push_back("no nombra el archivo");
  if (aviso.find(tarvelo::Utf16aUtf8(tarvelo::Textodeultimoerror(codigo))) == std::string::npos)
    faltas.push_back("no dice la causa (" + tarvelo::Utf16aUtf8(tarvelo::Textodeultimoerror(codigo)) + ")");
  for (const char* ajena : {"stream::", "La operación se completó correctamente"})
    if (aviso.find(ajena) != std::string::npos) faltas.push_back("dice \"" + std::string(ajena) + "\"");
  // A cause left empty: a line that ends the notice, or one of the bare word
  // the system's text falls back to.
  if (aviso.ends_with(" / ") || aviso.ends_with(":") || aviso.ends_with(" / Error") ||
      aviso.find(" / Error / ") != std::string::npos)
    faltas.push_back("deja la causa vacía");
  return faltas;
}

// What was wrong after one failed call (named `llamada`) of a swap
// (`intercambio`) or a change of the records; nothing when it held. A swap's
// notices each name a file under `raiz` and the cause for `codigo`; for an
// action of steps, `pasos` are the starts after its first ones.
Lineas Juzgar(const std::string& llamada, bool intercambio, const Salida& paso, const Informe& i, const Inicio& inicio,
              const Inicio& antes, const Inicio& despues, const std::vector<Inicio>& pasos, const std::string& raiz,
              int codigo) {
  Lineas mal;
  if (!paso.Bien()) mal.push_back("el paso no terminó");
  if (!inicio.bien) mal.push_back("el inicio siguiente no terminó");
  for (const std::string& r : inicio.rotas) mal.push_back("al iniciar, " + r.substr(6));
  if (intercambio)
    for (const char* etapa : {"accion", "cambio", "guardar"})
      // A "Guardar como" whose save was refused showed the save's own
      // message, before anything was reopened: what a save says is held
      // with the save's notices below.
      for (const std::string& m : std::string_view(etapa) == "accion" && i.Hay("guardadorechazado")
                                      ? Lineas{}
                                      : Conprefijo(i[etapa], {"aviso "}))
        for (const std::string& f : Faltasdelaviso(m.substr(6), raiz, codigo))
          mal.push_back("un aviso de " + std::string(etapa) + " " + f + ": " + m.substr(6));
  // A sync that failed is a step that failed: what it was to make durable
  // may be lost, so the action is undone or the user told, never taken for
  // done in silence.
  const bool sincronizacion = Essincronizacion(llamada);
  if (i.Hay("cerrada")) {
    // The close (or a stop): the state before it, told, or the state after
    // it (or, for an action of steps, after its first ones).
    const bool esantes = inicio.estado == antes.estado;
    const bool tras = std::any_of(pasos.begin(), pasos.end(), [&](const Inicio& p) { return inicio.estado == p.estado; });
    if (!esantes && inicio.estado != despues.estado && !tras)
      mal.push_back("el inicio no es el de antes del cierre ni el de después:" +
                    Diferencia(antes.estado, inicio.estado));
    else if (esantes && !Avisado(i["accion"]))
      mal.push_back("el inicio es el de antes del cierre y nadie lo dijo");
    else if (!esantes && sincronizacion && !Avisado(i["accion"]))
      mal.push_back("la sincronización falló y la ventana se cerró como si nada, sin decirlo");
    return mal;
  }
  // The next start names the set the window named last.
  if (Conprefijo(inicio.estado, {"titulo "}) != Conprefijo(i["ventana"], {"titulo "}))
    mal.push_back("el título del inicio no es el de la ventana:" +
                  Diferencia(Conprefijo(i["ventana"], {"titulo "}), Conprefijo(inicio.estado, {"titulo "})));
  // A run cut right after the action starts under the name the data
  // folder's note gives: the set file the window names, whatever failed.
  if (Nombredenota(i["tras"]) != Nombredearchivo(i["tras"]))
    mal.push_back("la nota de la carpeta de datos nombra " + Nombredenota(i["tras"]) +
                  " y la ventana, " + Nombredearchivo(i["tras"]));
  // The window left on the set it had must have said why; so must a change
  // of the records that left them as they were (one may keep the tree).
  const std::initializer_list<std::string_view> ventana = {"titulo ", "archivo ", "arbol "};
  if (Conprefijo(i["antes"], ventana) == Conprefijo(i["tras"], ventana) && !Avisado(i["accion"]) &&
      (intercambio || Conjuntodetrabajo(i["antes"]) == Conjuntodetrabajo(i["tras"])))
    mal.push_back(intercambio ? "la ventana quedó en el conjunto de antes y nadie lo dijo"
                              : "el cambio no se hizo y nadie lo dijo");
  // Told, or undone: the working set and the tree as before the action.
  const auto hecho = [](const Lineas& vista) {
    Lineas r = Conjuntodetrabajo(vista);
    for (std::string& l : Conprefijo(vista, {"arbol "})) r.push_back(std::move(l));
    return r;
  };
  if (sincronizacion && !Avisado(i["accion"]) && hecho(i["antes"]) != hecho(i["tras"]))
    mal.push_back("la sincronización falló y la acción quedó hecha sin decirlo:" +
                  Diferencia(hecho(i["antes"]), hecho(i["tras"])));
  // A set file the action wrote is the set's file from then on, even when
  // only a sync after it failed: the title follows the file written.
  if (const std::string escrito = Conjuntoescrito(i["antes"], i["tras"]); !escrito.empty()) {
    const Lineas archivo = Conprefijo(i["tras"], {"archivo "});
    if (archivo.empty() || !archivo[0].ends_with("/" + escrito))
      mal.push_back("la acción escribió " + escrito + " pero la ventana no lo tiene por su archivo");
  }
  for (const char* paso : {"accion", "guardar"})
    for (const std::string& r : Avisosdeguardado(i[paso])) mal.push_back(r);
  for (const std::string& r : i["rota-cambio"]) mal.push_back("en la ventana tras el cambio, " + r);
  for (const std::string& r : i["rota-guardar"]) mal.push_back("en la ventana tras guardar, " + r);
  // The data folder, as the next start shows it, is the set the window
  // showed after the change; the save was to keep it, not to change it.
  const Lineas& vista = i["cambiada"];
  if (Conjuntodetrabajo(inicio.estado) != Conjuntodetrabajo(vista))
    mal.push_back("la carpeta de datos del inicio no es la de la ventana:" +
                  Diferencia(Conjuntodetrabajo(vista), Conjuntodetrabajo(inicio.estado)));
  if (Conprefijo(inicio.estado, {"arbol "}) != Conprefijo(vista, {"arbol "}))
    mal.push_back("el árbol del inicio no es el de la ventana:" +
                  Diferencia(Conprefijo(vista, {"arbol "}), Conprefijo(inicio.estado, {"arbol "})));
  // The save: done, its file holds that set; refused, told and nothing written.
  const std::string guardo = i["guardo"].empty() ? "" : i["guardo"][0];
  if (guardo.starts_with("hecho ") && guardo.size() > 6) {
    std::string aviso;
    const Lineas archivo = Desempaquetar(guardo.substr(6), aviso);
    if (!aviso.empty())
      mal.push_back("el archivo guardado no se abre: " + aviso);
    else if (archivo != Conjuntodetrabajo(vista))
      mal.push_back("el archivo guardado no tiene el conjunto de la ventana:" +
                    Diferencia(Conjuntodetrabajo(vista), archivo));
  } else if (guardo.starts_with("rechazado")) {
    if (Conprefijo(i["guardar"], {"aviso No se pudo guardar el conjunto / "}).empty())
      mal.push_back("no se guardó y nadie dijo que el conjunto no se guardó");
    if (i["conjuntos"] != Lineas{"iguales"}) mal.push_back("el guardado rechazado cambió los archivos de conjuntos");
  }
  return mal;
}

void Imprimirllamada(std::size_t n, const std::string& nombre, int codigo, const Informe& i, const Inicio& inicio,
                     const Lineas& mal) {
  std::printf("  llamada %zu (%s, %s): %s\n", n, nombre.c_str(), strerrorname_np(codigo), mal.empty() ? "bien" : "MAL");
  if (!i["luego"].empty()) std::printf("    llamadas tras la fallida: %s\n", i["luego"][0].c_str());
  for (const char* paso : {"accion", "cambio", "guardar"})
    for (const std::string& m : i[paso]) std::printf("    %s: %s\n", paso, m.c_str());
  if (i.Hay("cerrada")) {
    std::printf("    ventana cerrada\n");
  } else {
    const Lineas archivo = Conprefijo(i["ventana"], {"archivo "}), guardado = Conprefijo(i["ventana"], {"guardado "});
    std::printf("    guardar: %s; ventana: %s, %s\n", i["guardo"].empty() ? "?" : i["guardo"][0].c_str(),
                archivo.empty() ? "?" : archivo[0].c_str(), guardado.empty() ? "?" : guardado[0].c_str());
  }
  for (const auto& [cuando, lineas] : {std::pair{"tras la acción", &i["tras"]}, {"tras el inicio", &inicio.estado}})
    if (const std::string r = Restos(*lineas); !r.empty()) std::printf("    quedan %s:%s\n", cuando, r.c_str());
  for (const std::string& m : mal) std::printf("    - %s\n", m.c_str());
}

// One scenario: every file-changing call of its action failed in turn with
// `codigo`; with `miradas`, every look at the data folder instead, each with
// its code of kMiradasfallidas (Codigodemirada).
bool Escenariofallido(const Escenario& e, int codigo, bool miradas = false) {
  const auto inicio = std::chrono::steady_clock::now();
  const std::string raiz = Nuevaraiz();
  const Raiz preparado{raiz + "/preparado"}, trabajo{raiz + "/trabajo"};
  preparado.Crear();
  trabajo.Crear();
  if (!Correr(preparado, {"preparar", e.nombre}).Bien()) {
    std::printf("%s: no se pudo preparar\n", e.nombre.c_str());
    fs::remove_all(raiz);
    return false;
  }
  // The starts before and after the whole action, and its calls.
  Copiarraiz(preparado.ruta, trabajo);
  const Inicio antes = Iniciode(trabajo);
  Copiarraiz(preparado.ruta, trabajo);
  const Salida entera = Correr(trabajo, {"accion", "0", e.accion});
  Lineas llamadas = entera.lineas;
  if (!llamadas.empty() && llamadas.back() == "hecho") llamadas.pop_back();
  const Inicio despues = Iniciode(trabajo);
  if (miradas) {
    Copiarraiz(preparado.ruta, trabajo);
    llamadas.clear();
    for (const std::string& l : Correr(trabajo, {"miradas", e.accion}).lineas)
      if (l.starts_with("mirada ")) llamadas.push_back(l.substr(7));
  }
  const std::vector<Inicio> pasos = Iniciosdepasos(e.accion, preparado.ruta, trabajo);
  if (!entera.Bien() || llamadas.empty()) {
    std::printf("%s: la acción entera no terminó o no cambió ningún archivo\n", e.nombre.c_str());
    fs::remove_all(raiz);
    return false;
  }
  std::printf("%s: \"%s\", %zu %s, cada una fallida con %s\n", e.nombre.c_str(),
              Enunalinea(tarvelo::Utf8aUtf16(e.accion)).c_str(), llamadas.size(), miradas ? "miradas" : "llamadas",
              miradas ? ("uno de " + Codigosdemirada() + ", por turno").c_str()
                      : ("\"" + tarvelo::Utf16aUtf8(tarvelo::Textodeultimoerror(codigo)) + "\"").c_str());
  const bool intercambio = std::find(std::begin(kIntercambios), std::end(kIntercambios), e.nombre) !=
                           std::end(kIntercambios);
  std::string malas;
  for (std::size_t n = 1; n <= llamadas.size(); ++n) {
    const int c = miradas ? Codigodemirada(n) : codigo;
    Copiarraiz(preparado.ruta, trabajo);
    const Salida paso =
        Correr(trabajo, {miradas ? "fallarmirada" : "fallar", std::to_string(n), e.accion, std::to_string(c)});
    const Informe i = Leerinforme(paso);
    const Inicio siguiente = Iniciode(trabajo);
    const Lineas mal = Juzgar(llamadas[n - 1], intercambio, paso, i, siguiente, antes, despues, pasos, raiz, c);
    Imprimirllamada(n, llamadas[n - 1], c, i, siguiente, mal);
    if (!mal.empty()) malas += " " + std::to_string(n);
    std::fflush(stdout);
  }
  const auto segundos =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("%s: %zu llamadas fallidas; mal:%s (%lld s)\n\n", e.nombre.c_str(), llamadas.size(),
              malas.empty() ? " ninguna" : malas.c_str(), static_cast<long long>(segundos));
  std::fflush(stdout);
  fs::remove_all(raiz);
  return malas.empty();
}

}  // namespace

int Fallar(int n, const std::string& accion, int codigo, bool miradas) {
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Iniciar();
  Fotografia ordenada = Leerordenada();
  // Whether the window let itself be closed, as its own close hook decided.
  bool cerrada = false;
  const std::function<void(plataforma::Accion&)> cierre = f->OnClose;
  f->OnClose = [&](plataforma::Accion& a) {
    cierre(a);
    cerrada = a != plataforma::Accion::ninguna;
  };
  Imprimir("antes", Vista(*f, dialogos));

  // The action, its n-th call failing; the calls it made go through a pipe.
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return 70;
  std::size_t desde = dialogos.llamadas.size();
  std::fflush(stdout);
  Miradasfallidas vistazo(Datosdelpaso(), n, codigo, nullptr);
  if (miradas)
    vistazo.Instalar();
  else
    Armarcorte(0, tubo[1], n, codigo);
  Hacer(*f, dialogos, accion, Conjuntos(), ordenada);
  if (miradas)
    vistazo.Quitar();
  else
    Armarcorte(0, -1);
  close(tubo[1]);
  const Lineas hechas = Leerllamadas(tubo[0]);
  std::string luego = (miradas ? vistazo.hechas < n : hechas.size() < std::size_t(n)) ? " (no se llegó a ella)" : "";
  for (std::size_t k = std::size_t(n); k < hechas.size(); ++k) luego += " " + hechas[k];
  if (!luego.empty()) std::printf("luego%s\n", luego.c_str());
  Imprimirmensajes("accion", dialogos, desde);
  // "Guardar como" saves, then reopens: a save refused leaves the window's
  // file as it was.
  if (accion.starts_with("guardarcomo\t") && Campos(*f).archivoconjunto != Conjuntos() + accion.substr(12))
    std::printf("guardadorechazado\n");
  if (cerrada) {
    std::printf("cerrada\n");
    Guardarordenada(ordenada);
    Salir(0);
  }
  Imprimir("tras", Vista(*f, dialogos));

  // What the user does next: a teacher, and a subject of hers, which voids
  // the timetable of her shift; in the first shift that has one, so that a
  // file of the set goes, else in the current shift.
  desde = dialogos.llamadas.size();
  int turno = Campos(*f).turno;
  for (int t = 3; t >= 1; --t)
    if (prueba::Existe(Campos(*f).directorio + tarvelo::Archivosdelturno(t).ordenacion)) turno = t;
  Hacer(*f, dialogos, "profesor\t" + std::to_string(turno) + "\tVega\tOlga", Conjuntos(), ordenada);
  if (turno >= 1 && turno <= 3)
    if (auto* nodo = static_cast<plataforma::Nodo*>(f->TreeView1->topLevelItem(turno - 1)))
      Hacer(*f, dialogos,
            "asignatura\t" + Rutadenodo(nodo) + " > Vega, Olga\tMúsica\t1\tA\t" + std::string(tarvelo::kCeldas, '1'),
            Conjuntos(), ordenada);
  Imprimirmensajes("cambio", dialogos, desde);
  Imprimir("cambiada", Vista(*f, dialogos));
  Imprimir("rota-cambio", Invariantes(*f, Fotografiar(Campos(*f).directorio), ordenada));

  // "Guardar", as the menu gives it; a set without a file goes to a new one.
  // Refused, the window keeps its file and counts the set unsaved; done, the
  // reopen after "Guardar como" may count it unsaved again (a rebuilt tree).
  const Lineas conjuntos = Lineasdecarpeta("conjunto", Conjuntos());
  const std::string archivo = Campos(*f).archivoconjunto;
  desde = dialogos.llamadas.size();
  dialogos.Elegirarchivo(Conjuntos() + kSintitulo);
  f->Guardar1->trigger();
  dialogos.archivos.clear();
  dialogos.respuestas.clear();
  Imprimirmensajes("guardar", dialogos, desde);
  const bool rechazado = !Campos(*f).guardado && Campos(*f).archivoconjunto == archivo;
  std::printf("guardo %s %s\n", rechazado ? "rechazado" : "hecho", Campos(*f).archivoconjunto.c_str());
  std::printf("conjuntos %s\n", Lineasdecarpeta("conjunto", Conjuntos()) == conjuntos ? "iguales" : "cambiados");
  Imprimir("ventana", Vista(*f, dialogos));
  Imprimir("rota-guardar", Invariantes(*f, Fotografiar(Campos(*f).directorio), ordenada));
  Guardarordenada(ordenada);
  Salir(0);
}

namespace {

// Without the lines that do not say what a start shows: its messages, which
// go by the step that showed them, the window's file, and a work copy a
// start could not look at, left for a later one (it decides nothing).
Lineas Sinmensajes(const Lineas& lineas) {
  Lineas r;
  for (const std::string& l : lineas)
    if (!l.starts_with("mensaje ") && !l.starts_with("archivo ") && !l.starts_with("dato temp.tvl "))
      r.push_back(l);
  return r;
}

// The folders of `preparado` as a run of the action killed right after its
// swap's first new file came in leaves them (the old set aside, the mark
// there), in `cortado`: false when the action has no such point.
bool Cortarenelintercambio(const Escenario& e, const Raiz& preparado, const Raiz& cortado, const Raiz& trabajo) {
  Copiarraiz(preparado.ruta, trabajo);
  Lineas llamadas = Correr(trabajo, {"accion", "0", e.accion}).lineas;
  // The old files go aside (renameat2), both folders are synced, then the
  // new ones come in: killed at the call after the first of those.
  std::size_t k = 0;
  while (k < llamadas.size() && llamadas[k] != "renameat2") ++k;
  while (k < llamadas.size() && llamadas[k] != "fsync-carpeta") ++k;
  while (k < llamadas.size() && llamadas[k] != "renameat2") ++k;
  if (k + 1 >= llamadas.size()) return false;
  Copiarraiz(preparado.ruta, cortado);
  return Correr(cortado, {"accion", std::to_string(k + 2), e.accion}).Muerto();
}

// Every look of a start over the folders `de`, each failing in turn.
bool Iniciosfallidos(const std::string& nombre, const Raiz& de, const Raiz& trabajo, const std::string& raiz) {
  Copiarraiz(de.ruta, trabajo);
  const Inicio normal = Iniciode(trabajo);
  Copiarraiz(de.ruta, trabajo);
  Lineas miradas;
  for (const std::string& l : Correr(trabajo, {"miradas", "inicio"}).lineas)
    if (l.starts_with("mirada ")) miradas.push_back(l.substr(7));
  if (!normal.bien || !normal.rotas.empty() || miradas.empty()) {
    std::printf("%s: el inicio sin fallas no terminó, o no miró nada\n", nombre.c_str());
    return false;
  }
  std::printf("%s: %zu miradas del inicio, cada una fallida con uno de %s, por turno\n", nombre.c_str(),
              miradas.size(), Codigosdemirada().c_str());
  std::string malas;
  for (std::size_t n = 1; n <= miradas.size(); ++n) {
    const int codigo = Codigodemirada(n);
    Copiarraiz(de.ruta, trabajo);
    const Salida paso = Correr(trabajo, {"iniciarfallando", std::to_string(n), std::to_string(codigo)});
    const Informe i = Leerinforme(paso);
    const Inicio siguiente = Iniciode(trabajo);
    Lineas mal;
    if (!paso.Bien()) mal.push_back("el paso no terminó");
    if (i.Hay("nollego")) mal.push_back("el inicio no llegó a esa mirada");
    const Lineas avisos = Conprefijo(i["inicio"], {"aviso "});
    const bool detenido = i.Hay("detenido");
    if (detenido && avisos.empty()) mal.push_back("el inicio se detuvo y nadie dijo por qué");
    if (!detenido && Sinmensajes(i["ventana"]) != Sinmensajes(normal.estado) && avisos.empty())
      mal.push_back("el inicio mostró otra cosa que uno sin falla y nadie lo dijo:" +
                    Diferencia(Sinmensajes(normal.estado), Sinmensajes(i["ventana"])));
    for (const std::string& m : avisos)
      for (const std::string& f : Faltasdelaviso(m.substr(6), raiz, codigo))
        mal.push_back("un aviso " + f + ": " + m.substr(6));
    if (!siguiente.bien || !siguiente.rotas.empty() || siguiente.estado != normal.estado)
      mal.push_back("el inicio siguiente, sin fallas, no es el de un inicio sin falla:" +
                    Diferencia(normal.estado, siguiente.estado));
    std::printf("  mirada %zu (%s, %s): %s%s\n", n, miradas[n - 1].c_str(), strerrorname_np(codigo),
                mal.empty() ? "bien" : "MAL", detenido ? ", se detuvo" : "");
    for (const std::string& m : avisos) std::printf("    %s\n", m.c_str());
    for (const std::string& m : mal) std::printf("    - %s\n", m.c_str());
    if (!mal.empty()) malas += " " + std::to_string(n);
    std::fflush(stdout);
  }
  std::printf("%s: %zu miradas fallidas; mal:%s\n\n", nombre.c_str(), miradas.size(),
              malas.empty() ? " ninguna" : malas.c_str());
  std::fflush(stdout);
  return malas.empty();
}

// The start's looks, over the folders of "abrir" prepared, and cut short in
// the middle of its swap.
bool Inicioconmiradasfallidas() {
  const Escenario* e = nullptr;
  for (const Escenario& x : Escenarios())
    if (x.nombre == "abrir") e = &x;
  const std::string raiz = Nuevaraiz();
  const Raiz preparado{raiz + "/preparado"}, cortado{raiz + "/cortado"}, trabajo{raiz + "/trabajo"};
  for (const Raiz* r : {&preparado, &cortado, &trabajo}) r->Crear();
  bool bien = e && Correr(preparado, {"preparar", e->nombre}).Bien();
  if (!bien) std::printf("inicio: no se pudo preparar\n");
  bien = bien && Iniciosfallidos("inicio", preparado, trabajo, raiz);
  if (e && !Cortarenelintercambio(*e, preparado, cortado, trabajo)) {
    std::printf("inicio: no se pudo cortar el intercambio\n");
    bien = false;
  } else if (e) {
    bien = Iniciosfallidos("inicio tras un intercambio cortado", cortado, trabajo, raiz) && bien;
  }
  fs::remove_all(raiz);
  return bien;
}

}  // namespace

int Miradas(const std::string& accion) {
  plataforma::Dialogosguionados dialogos;
  Miradasfallidas vistazo(Datosdelpaso(), 0, 0, stdout);
  std::unique_ptr<TFEdit> f;
  if (accion == "inicio") {
    vistazo.Instalar();
    try {
      f = Iniciar();
    } catch (const tarvelo::Error&) {
    }
    vistazo.Quitar();
  } else {
    f = Iniciar();
    Fotografia ordenada = Leerordenada();
    vistazo.Instalar();
    Hacer(*f, dialogos, accion, Conjuntos(), ordenada);
    vistazo.Quitar();
  }
  std::printf("hecho\n");
  Salir(0);
}

int Iniciarfallando(int n, int codigo) {
  plataforma::Dialogosguionados dialogos;
  Miradasfallidas vistazo(Datosdelpaso(), n, codigo, nullptr);
  vistazo.Instalar();
  std::unique_ptr<TFEdit> f;
  std::u16string sinmostrar;
  try {
    f = Iniciar();
  } catch (const tarvelo::Error& e) {
    std::printf("detenido\n");
    // What was not shown yet, the program's top-level handler shows
    // (Ejecutarprincipal): the one notice of a data folder that cannot be
    // looked at.
    if (e.Comosemuestra() != tarvelo::Error::Forma::mostrada) sinmostrar = e.Texto();
  }
  vistazo.Quitar();
  if (vistazo.hechas < n) std::printf("nollego\n");
  Imprimirmensajes("inicio", dialogos, 0);
  if (!sinmostrar.empty()) std::printf("inicio aviso %s\n", Enunalinea(sinmostrar).c_str());
  if (f) Imprimir("ventana", Vista(*f, dialogos));
  Salir(0);
}

int Fallosdemiradas(std::vector<std::string> nombres) {
  if (nombres.empty()) {
    nombres.assign(std::begin(kIntercambios), std::end(kIntercambios));
    nombres.push_back("inicio");
  }
  int malos = 0;
  for (const std::string& nombre : nombres) {
    if (nombre == "inicio") {
      malos += !Inicioconmiradasfallidas();
      continue;
    }
    const Escenario* e = nullptr;
    for (const Escenario& x : Escenarios())
      if (x.nombre == nombre) e = &x;
    if (!e) std::printf("no hay un escenario %s\n", nombre.c_str());
    malos += !e || !Escenariofallido(*e, 0, true);
  }
  return malos == 0 ? 0 : 1;
}

int Fallos(std::vector<std::string> nombres) {
  if (nombres.empty()) {
    nombres.assign(std::begin(kEntradas), std::end(kEntradas));
    nombres.insert(nombres.end(), std::begin(kIntercambios), std::end(kIntercambios));
  }
  int malos = 0;
  for (std::string nombre : nombres) {
    int codigo = EIO;
    if (nombre.ends_with(":lleno")) {
      nombre.resize(nombre.size() - 6);
      codigo = ENOSPC;
    }
    const Escenario* e = nullptr;
    for (const Escenario& x : Escenarios())
      if (x.nombre == nombre) e = &x;
    if (!e) std::printf("no hay un escenario %s\n", nombre.c_str());
    malos += !e || !Escenariofallido(*e, codigo);
  }
  return malos == 0 ? 0 : 1;
}

}  // namespace prueba
