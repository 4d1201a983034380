/*
 * Extracts the qualified name, file and line of the classes, structs, unions and enumerations that
 * one ELF object defines and shows outside itself, from its DWARF debugging information. The
 * object is first mapped and its debug sections located, with relocations applied to private
 * copies; then the units are walked entry by entry, a stack of scopes building the names.
 * Relocation must come first, since until then the offsets of strings and line tables in an object
 * file are not filled in. Both stages share one table of sections, whose owner must outlive the
 * walk. Unreadable input ends in an exception, not a partial list.
 */
#include "tests/clases/dwarf.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace clases {
namespace {

// Puts the path at the front of the message; Leerdefiniciones looks for that prefix to tell these
// errors from the bare ones of Cursor.
[[noreturn]] void Fallar(const std::string& ruta, const std::string& motivo) {
  throw Errordelectura(ruta + ": " + motivo);
}

// An unsigned number of 1 to 8 bytes, least significant first.
std::uint64_t Littleendian(const std::uint8_t* p, int bytes) {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t v = 0;
  std::memcpy(&v, p, std::size_t(bytes));
  return v;
}

// A stretch of bytes: a section, mapped or copied.
struct Bytes {
  const std::uint8_t* datos = nullptr;
  std::uint64_t tamano = 0;
};

// Bytes read front to back, every read checked against the end.
class Cursor {
 public:
  // The end is clipped to the section, and a start past it is refused, so pos_ <= fin_ holds from
  // here on and fin_ - pos_ cannot wrap. Positions count from the start of the section, not from
  // inicio, which lets Pos() serve directly as a section offset.
  Cursor(Bytes datos, std::uint64_t inicio, std::uint64_t fin)
      : datos_(datos.datos), pos_(inicio), fin_(std::min<std::uint64_t>(fin, datos.tamano)) {
    if (inicio > fin_) throw Errordelectura("fuera de la sección");
  }
  std::uint64_t Pos() const { return pos_; }
  bool Alfinal() const { return pos_ >= fin_; }
  void Saltar(std::uint64_t n) {
    // Compared with what is left, not as pos_ + n > fin_: a huge length taken from the file could
    // wrap that sum round and pass.
    if (n > fin_ - pos_) throw Errordelectura("lectura pasado el final de la sección");
    pos_ += n;
  }
  std::uint64_t Entero(int bytes) {
    const std::uint64_t inicio = pos_;
    // Skipping first makes the bounds check happen before the bytes are touched.
    Saltar(std::uint64_t(bytes));
    return Littleendian(datos_ + inicio, bytes);
  }
  // Seven bits a byte, lowest group first, the top bit saying that more follow: 0x80 0x01 gives 0
  // + (1 << 7) = 128. Bits past the 64th are dropped, but their bytes are still consumed so that
  // the cursor ends up after the number.
  std::uint64_t Uleb() {
    std::uint64_t v = 0;
    for (int corrimiento = 0;; corrimiento += 7) {
      const std::uint64_t b = Entero(1);
      if (corrimiento < 64) v |= (b & 0x7f) << corrimiento;
      if (!(b & 0x80)) return v;
    }
  }
  std::int64_t Sleb() {
    std::int64_t v = 0;
    int corrimiento = 0;
    std::uint64_t b;
    do {
      b = Entero(1);
      if (corrimiento < 64) v |= std::int64_t((b & 0x7f) << corrimiento);
      corrimiento += 7;
    } while (b & 0x80);
    // Bit 0x40 of the last byte is the sign, extended over the bits not read: the single byte 0x7f
    // gives 127, then 127 | -128 = -1.
    if (corrimiento < 64 && (b & 0x40)) v |= -(std::int64_t(1) << corrimiento);
    return v;
  }
  std::string Cadena() {
    const std::uint64_t inicio = pos_;
    while (true) {
      if (pos_ >= fin_) throw Errordelectura("cadena sin terminar");
      if (datos_[pos_++] == 0) break;
    }
    // pos_ is already past the terminating zero, hence the - 1 to leave it out of the string.
    return std::string(reinterpret_cast<const char*>(datos_ + inicio), pos_ - inicio - 1);
  }

 private:
  const std::uint8_t* datos_;
  std::uint64_t pos_;
  std::uint64_t fin_;
};

std::string Cadenaen(Bytes seccion, std::uint64_t desplazamiento) {
  Cursor c(seccion, desplazamiento, seccion.tamano);
  return c.Cadena();
}

// --- ELF -------------------------------------------------------------------

// The file's bytes, mapped read-only: an object is read in a few places only.
class Mapa {
 public:
  explicit Mapa(const std::string& ruta) {
    const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fallar(ruta, std::string("no se pudo abrir: ") + std::strerror(errno));
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size <= 0) {
      // An empty file is turned away here because mmap refuses a length of zero. The descriptor
      // has to be closed by hand, as Fallar throws.
      close(fd);
      Fallar(ruta, "vacío o ilegible");
    }
    tamano_ = std::uint64_t(st.st_size);
    void* p = mmap(nullptr, tamano_, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid without the descriptor, so it is closed at once, whether or not mmap
    // succeeded.
    close(fd);
    if (p == MAP_FAILED) Fallar(ruta, "no se pudo leer");
    datos_ = static_cast<const std::uint8_t*>(p);
  }
  ~Mapa() { munmap(const_cast<std::uint8_t*>(datos_), tamano_); }
  // A copy would unmap the same pages a second time; Elf therefore holds its map through a
  // unique_ptr, and moving an Elf leaves the mapped address unchanged.
  Mapa(const Mapa&) = delete;
  Mapa& operator=(const Mapa&) = delete;
  std::uint64_t size() const { return tamano_; }
  const std::uint8_t* data() const { return datos_; }

 private:
  const std::uint8_t* datos_ = nullptr;
  std::uint64_t tamano_ = 0;
};

// The debug sections read: in the mapped file, or copied where relocations
// had to be applied.
struct Elf {
  // The ranges in secciones own nothing: they point into mapa or into a vector of copias, and are
  // valid only while this Elf, or the one it was moved to, lives.
  std::unique_ptr<Mapa> mapa;
  std::map<std::string, std::vector<std::uint8_t>> copias;
  std::map<std::string, Bytes> secciones;
};

std::uint64_t Leerle(const Mapa& d, std::uint64_t pos, int bytes) {
  // Two comparisons instead of pos + bytes > size, which could wrap with an offset read from a
  // damaged file.
  if (pos > d.size() || std::uint64_t(bytes) > d.size() - pos) throw Errordelectura("fuera del archivo");
  return Littleendian(d.data() + pos, bytes);
}

Elf Leerelf(const std::string& ruta) {
  Elf elf;
  elf.mapa = std::make_unique<Mapa>(ruta);
  const Mapa& d = *elf.mapa;
  // 64 bytes is the size of the 64-bit ELF header, so the fixed offsets read below lie inside the
  // file.
  if (d.size() < 64 || std::memcmp(d.data(), "\x7f" "ELF", 4) != 0) Fallar(ruta, "no es un archivo ELF");
  if (d.data()[4] != 2 || d.data()[5] != 1) Fallar(ruta, "no es ELF de 64 bits little-endian");
  const std::uint64_t maquina = Leerle(d, 0x12, 2);
  const std::uint64_t shoff = Leerle(d, 0x28, 8);
  const std::uint64_t shentsize = Leerle(d, 0x3a, 2);
  std::uint64_t shnum = Leerle(d, 0x3c, 2);
  std::uint64_t shstrndx = Leerle(d, 0x3e, 2);
  if (shoff == 0 || shentsize < 64) Fallar(ruta, "sin tabla de secciones");
  // Counts too large for the 16-bit header fields are kept in section header 0: a count of 0 sends
  // the reader to its size field, and a name table index of 0xffff to its link field.
  if (shnum == 0) shnum = Leerle(d, shoff + 0x20, 8);
  if (shstrndx == 0xffff) shstrndx = Leerle(d, shoff + 0x28, 4);

  struct Seccion {
    std::string nombre;
    std::uint64_t tipo, banderas, desplazamiento, tamano, enlace, info;
  };
  std::vector<Seccion> s(shnum);
  // The headers are read in two passes: names can be looked up only once the header of the name
  // table itself, which may stand anywhere in the list, is known.
  for (std::uint64_t i = 0; i < shnum; ++i) {
    const std::uint64_t h = shoff + i * shentsize;
    s[i] = {{}, Leerle(d, h + 4, 4), Leerle(d, h + 8, 8), Leerle(d, h + 0x18, 8), Leerle(d, h + 0x20, 8),
            Leerle(d, h + 0x28, 4), Leerle(d, h + 0x2c, 4)};
  }
  if (shstrndx >= shnum) Fallar(ruta, "tabla de nombres de sección inválida");
  const Seccion& nombres = s[shstrndx];
  if (nombres.desplazamiento > d.size() || nombres.tamano > d.size() - nombres.desplazamiento)
    Fallar(ruta, "tabla de nombres de sección fuera del archivo");
  const Bytes tablanombres{d.data() + nombres.desplazamiento, nombres.tamano};
  for (std::uint64_t i = 0; i < shnum; ++i) {
    const std::uint64_t nombre = Leerle(d, shoff + i * shentsize, 4);
    s[i].nombre = Cadenaen(tablanombres, nombre);
  }

  std::map<std::uint64_t, std::string> indices;  // section index -> name, for relocations
  for (std::uint64_t i = 0; i < shnum; ++i) {
    const Seccion& x = s[i];
    if (x.nombre.rfind(".zdebug", 0) == 0) Fallar(ruta, "secciones de depuración comprimidas");
    if (x.nombre != ".debug_info" && x.nombre != ".debug_abbrev" && x.nombre != ".debug_str" &&
        x.nombre != ".debug_line" && x.nombre != ".debug_line_str")
      continue;
    // Compressed contents would be parsed as if they were DWARF, so the object is refused instead.
    if (x.banderas & 0x800) Fallar(ruta, "secciones de depuración comprimidas");
    if (x.tipo == 8) continue;  // SHT_NOBITS
    if (x.desplazamiento > d.size() || x.tamano > d.size() - x.desplazamiento)
      Fallar(ruta, x.nombre + " fuera del archivo");
    // The table holds one range for each name; a second section would replace the first and its
    // classes would go missing unnoticed.
    if (elf.secciones.count(x.nombre)) Fallar(ruta, "dos secciones " + x.nombre);
    elf.secciones[x.nombre] = Bytes{d.data() + x.desplazamiento, x.tamano};
    indices[i] = x.nombre;
  }
  // Relocations of the debug sections (an object file's references into
  // .debug_str, .debug_line and .debug_line_str are relocations against their
  // section symbols): symbol value plus addend, written where they point.
  for (const Seccion& r : s) {
    if (r.tipo != 4) continue;  // SHT_RELA
    // A relocation section's info field is the index of the section it patches. Those that patch
    // anything other than the debug sections kept above are passed over, so the machine check
    // below applies only when a debug section needs patching.
    auto destino = indices.find(r.info);
    if (destino == indices.end()) continue;
    if (maquina != 62) Fallar(ruta, "reubicaciones de una máquina que no es x86-64");
    if (r.enlace >= shnum) Fallar(ruta, "reubicaciones sin tabla de símbolos");
    const Seccion& simbolos = s[r.enlace];
    std::vector<std::uint8_t>& datos = elf.copias[destino->second];
    // The mapping is read-only, so the section is copied at the first relocation section aimed at
    // it and its range redirected to the copy; a further one patches the same copy. The vector is
    // not resized afterwards and map nodes do not move, so the stored pointer holds.
    if (datos.empty()) {
      const Bytes original = elf.secciones[destino->second];
      datos.assign(original.datos, original.datos + original.tamano);
      elf.secciones[destino->second] = Bytes{datos.data(), datos.size()};
    }
    // Each record takes 24 bytes: the place to patch, the type and symbol packed in one number,
    // and the addend. An incomplete record at the end is not read.
    for (std::uint64_t p = 0; p + 24 <= r.tamano; p += 24) {
      const std::uint64_t donde = Leerle(d, r.desplazamiento + p, 8);
      const std::uint64_t info = Leerle(d, r.desplazamiento + p + 8, 8);
      const std::int64_t suma = std::int64_t(Leerle(d, r.desplazamiento + p + 16, 8));
      const std::uint64_t tipo = info & 0xffffffff;
      const std::uint64_t simbolo = info >> 32;
      int bytes = 0;
      if (tipo == 1) bytes = 8;                    // R_X86_64_64
      else if (tipo == 10 || tipo == 11) bytes = 4;  // R_X86_64_32, R_X86_64_32S
      else continue;  // addresses of code and thread-local data: never read here
      // Symbols also take 24 bytes, with the value 8 bytes in: symbol 3 starts at 72, its value is
      // at 80, and the table must be at least 96 bytes long.
      if (simbolo * 24 + 24 > simbolos.tamano) Fallar(ruta, "símbolo de reubicación inválido");
      const std::uint64_t valor = Leerle(d, simbolos.desplazamiento + simbolo * 24 + 8, 8) + std::uint64_t(suma);
      if (donde > datos.size() || std::uint64_t(bytes) > datos.size() - donde)
        Fallar(ruta, "reubicación fuera de " + destino->second);
      // For a 4-byte relocation this writes the low half of valor, which comes first in memory on
      // a little-endian machine.
      std::memcpy(datos.data() + donde, &valor, std::size_t(bytes));
    }
  }
  return elf;
}

// --- DWARF -----------------------------------------------------------------

constexpr std::uint64_t kNombre = 0x03, kListadelineas = 0x10, kCarpeta = 0x1b, kArchivo = 0x3a,
                        kLinea = 0x3b, kDeclaracion = 0x3c, kEspecificacion = 0x47;
// Tags of entries, numbered apart from the attributes above: 0x3c is both kDeclaracion and
// kUnidadparcial, and the two are never compared with the same field.
constexpr std::uint64_t kUnidad = 0x11, kUnidadparcial = 0x3c, kUnidaddetipos = 0x41, kEspacio = 0x39,
                        kClase = 0x02, kEstructura = 0x13, kUnion = 0x17, kEnumeracion = 0x04;

struct Atributo {
  std::uint64_t nombre, forma;
  std::int64_t constante;  // DW_FORM_implicit_const
};
// The layout shared by the entries that carry one code: their tag, whether children follow, and
// the attributes in the order their values are stored.
struct Abreviatura {
  std::uint64_t etiqueta = 0;
  bool hijos = false;
  std::vector<Atributo> atributos;
};
using Tabladeabreviaturas = std::unordered_map<std::uint64_t, Abreviatura>;

// Builds the table from code to layout that starts at the given offset. Code 0 ends the table, and
// a name and form both 0 end one attribute list.
Tabladeabreviaturas Leerabreviaturas(Bytes seccion, std::uint64_t inicio) {
  Tabladeabreviaturas tabla;
  Cursor c(seccion, inicio, seccion.tamano);
  while (true) {
    const std::uint64_t codigo = c.Uleb();
    if (codigo == 0) return tabla;
    Abreviatura a;
    a.etiqueta = c.Uleb();
    a.hijos = c.Entero(1) != 0;
    while (true) {
      // Braces evaluate their elements from left to right, so the name is read before the form;
      // function arguments would give no such guarantee.
      Atributo at{c.Uleb(), c.Uleb(), 0};
      if (at.nombre == 0 && at.forma == 0) break;
      // For this form the value sits here in the abbreviation and takes no bytes in the entries,
      // so it has to be carried along with the attribute.
      if (at.forma == 0x21) at.constante = c.Sleb();
      a.atributos.push_back(at);
    }
    tabla[codigo] = std::move(a);
  }
}

// What one attribute holds: a number, or a string.
struct Valor {
  // Forms whose contents are skipped leave this at 0 and cadena empty, just as if nothing had been
  // stored.
  std::uint64_t numero = 0;
  std::optional<std::string> cadena;
};

struct Contexto {
  const Elf& elf;
  std::string compilacion;  // the folder that stands for the units' own, when given
  int desplazamiento = 4;  // bytes of a section offset: 4, or 8 in 64-bit DWARF
  int direccion = 8;
  int version = 5;
  std::uint64_t unidad = 0;  // the unit's offset in .debug_info
};

// A missing section comes back as an empty range, so reading from it throws in Cursor instead of
// following a null pointer.
Bytes Seccionde(const Contexto& x, const std::string& nombre) {
  auto s = x.elf.secciones.find(nombre);
  return s == x.elf.secciones.end() ? Bytes{} : s->second;
}

// A string is made only when asked for (textos): most entries' names are
// never looked at.
Valor Leervalor(Cursor& c, std::uint64_t forma, std::int64_t constante, const Contexto& x, bool textos = true) {
  Valor v;
  // The offset must still be consumed, or the next attribute would be read from the wrong place.
  // That is the rule for every form below: advance by exactly the size of the value, even when it
  // is not used.
  if (!textos && (forma == 0x0e || forma == 0x1f)) {
    c.Entero(x.desplazamiento);
    return v;
  }
  switch (forma) {
    case 0x01: v.numero = c.Entero(x.direccion); break;                    // addr
    case 0x03: c.Saltar(c.Entero(2)); break;                               // block2
    case 0x04: c.Saltar(c.Entero(4)); break;                               // block4
    case 0x05: v.numero = c.Entero(2); break;                              // data2
    case 0x06: v.numero = c.Entero(4); break;                              // data4
    case 0x07: v.numero = c.Entero(8); break;                              // data8
    case 0x08: v.cadena = c.Cadena(); break;                               // string
    case 0x09: c.Saltar(c.Uleb()); break;                                  // block
    case 0x0a: c.Saltar(c.Entero(1)); break;                               // block1
    case 0x0b: v.numero = c.Entero(1); break;                              // data1
    case 0x0c: v.numero = c.Entero(1); break;                              // flag
    case 0x0d: v.numero = std::uint64_t(c.Sleb()); break;                  // sdata
    case 0x0e: v.cadena = Cadenaen(Seccionde(x, ".debug_str"), c.Entero(x.desplazamiento)); break;  // strp
    case 0x0f: v.numero = c.Uleb(); break;                                 // udata
    case 0x10: v.numero = c.Entero(x.version <= 2 ? x.direccion : x.desplazamiento); break;  // ref_addr
    // References within a unit are made absolute by adding the unit's offset: a 0x2a in a unit at
    // 0x500 becomes 0x52a, the same kind of offset Leerunidades uses as key for declarations.
    case 0x11: v.numero = x.unidad + c.Entero(1); break;                   // ref1
    case 0x12: v.numero = x.unidad + c.Entero(2); break;                   // ref2
    case 0x13: v.numero = x.unidad + c.Entero(4); break;                   // ref4
    case 0x14: v.numero = x.unidad + c.Entero(8); break;                   // ref8
    case 0x15: v.numero = x.unidad + c.Uleb(); break;                      // ref_udata
    // The real form is stored in the entry itself, ahead of the value.
    case 0x16: return Leervalor(c, c.Uleb(), constante, x, textos);        // indirect
    case 0x17: v.numero = c.Entero(x.desplazamiento); break;               // sec_offset
    case 0x18: c.Saltar(c.Uleb()); break;                                  // exprloc
    case 0x19: v.numero = 1; break;                                        // flag_present
    case 0x1a: case 0x1b: case 0x22: case 0x23: c.Uleb(); break;           // strx addrx loclistx rnglistx
    case 0x1c: c.Entero(4); break;                                         // ref_sup4
    case 0x1d: c.Entero(x.desplazamiento); break;                          // strp_sup
    case 0x1e: c.Saltar(16); break;                                        // data16
    case 0x1f: v.cadena = Cadenaen(Seccionde(x, ".debug_line_str"), c.Entero(x.desplazamiento)); break;  // line_strp
    case 0x20: c.Entero(8); break;                                         // ref_sig8
    case 0x21: v.numero = std::uint64_t(constante); break;                 // implicit_const
    case 0x24: c.Entero(8); break;                                         // ref_sup8
    case 0x25: case 0x29: c.Entero(1); break;                              // strx1 addrx1
    case 0x26: case 0x2a: c.Entero(2); break;                              // strx2 addrx2
    case 0x27: case 0x2b: c.Entero(3); break;                              // strx3 addrx3
    case 0x28: case 0x2c: c.Entero(4); break;                              // strx4 addrx4
    case 0x1f01: case 0x1f02: c.Uleb(); break;                             // GNU_addr_index GNU_str_index
    case 0x1f20: case 0x1f21: c.Entero(x.desplazamiento); break;           // GNU_ref_alt GNU_strp_alt
    // With an unknown form the size of the value is unknown too, so nothing after it could be read
    // correctly.
    default: throw Errordelectura("forma DWARF desconocida " + std::to_string(forma));
  }
  return v;
}

// A string given by its index in the string offsets table (-gsplit-dwarf):
// not read here, so a name in that form refuses the object rather than
// leave its classes out.
bool Formadeindice(std::uint64_t forma) {
  return forma == 0x1a || (forma >= 0x25 && forma <= 0x28) || forma == 0x1f02;
}

// Joins a relative name to its folder and leaves an absolute one alone: "/b/src" and "a.h" give
// "/b/src/a.h". The result is not normalised.
std::string Unir(const std::string& carpeta, const std::string& nombre) {
  if (nombre.empty() || nombre[0] == '/' || carpeta.empty()) return nombre;
  return carpeta + "/" + nombre;
}

// The file names of a unit's line table, by the index decl_file gives.
std::vector<std::string> Leerarchivos(const Contexto& x, std::uint64_t inicio, const std::string& carpeta) {
  const Bytes lineas = Seccionde(x, ".debug_line");
  Cursor c(lineas, inicio, lineas.tamano);
  // The line table has its own offset size, version and address size, which may differ from the
  // unit's; the copy lets Leervalor decode by the table's values without touching the unit's.
  Contexto y = x;
  std::uint64_t largo = c.Entero(4);
  y.desplazamiento = 4;
  if (largo == 0xffffffff) {
    largo = c.Entero(8);
    y.desplazamiento = 8;
  }
  Cursor h(lineas, c.Pos(), c.Pos() + largo);
  y.version = int(h.Entero(2));
  if (y.version < 2 || y.version > 5) throw Errordelectura("tabla de líneas de versión " + std::to_string(y.version));
  if (y.version >= 5) {
    y.direccion = int(h.Entero(1));
    h.Entero(1);
  }
  h.Entero(y.desplazamiento);  // header_length
  h.Entero(1);
  // Version 4 added a byte here; reading it in older tables would shift everything after it.
  if (y.version >= 4) h.Entero(1);
  h.Entero(1);
  h.Entero(1);
  h.Entero(1);
  const std::uint64_t base = h.Entero(1);
  // One length byte is stored for each standard opcode, numbered from 1 to base - 1: a base of 13
  // means 12 bytes to skip.
  if (base > 0) h.Saltar(base - 1);

  std::vector<std::string> archivos;
  if (y.version >= 5) {
    // Version 5 stores folders and files in the same way: a description of the fields, then
    // entries that follow it. The same lambda reads both, advancing h, so the folders must be read
    // before the files.
    auto entradas = [&](bool sonarchivos, const std::vector<std::string>& carpetas) {
      std::vector<std::pair<std::uint64_t, std::uint64_t>> formato(h.Entero(1));
      for (auto& [contenido, forma] : formato) {
        contenido = h.Uleb();
        forma = h.Uleb();
      }
      std::vector<std::string> salida(h.Uleb());
      for (std::string& s : salida) {
        std::string ruta;
        std::uint64_t indice = 0;
        for (auto [contenido, forma] : formato) {
          if (Formadeindice(forma)) throw Errordelectura("nombres de archivo por índice de cadenas");
          Valor v = Leervalor(h, forma, 0, y);
          if (contenido == 1) ruta = v.cadena.value_or("");  // DW_LNCT_path
          if (contenido == 2) indice = v.numero;             // DW_LNCT_directory_index
        }
        if (sonarchivos) {
          if (indice >= carpetas.size()) throw Errordelectura("archivo de una carpeta inexistente");
          s = Unir(carpetas[indice], ruta);
        } else {
          s = Unir(carpeta, ruta);  // a relative folder is the unit's
        }
      }
      return salida;
    };
    std::vector<std::string> carpetas = entradas(false, {});
    // Entry 0 is the folder the unit was compiled in.
    if (!carpetas.empty() && !x.compilacion.empty()) carpetas[0] = x.compilacion;
    archivos = entradas(true, carpetas);
  } else {
    // Before version 5 the unit's folder is not stored in the table but is implied as number 0,
    // and the listed folders count from 1. Each list ends with an empty string.
    std::vector<std::string> carpetas{carpeta};
    for (std::string s = h.Cadena(); !s.empty(); s = h.Cadena()) carpetas.push_back(Unir(carpeta, s));
    archivos.push_back({});  // decl_file 0: no file
    for (std::string s = h.Cadena(); !s.empty(); s = h.Cadena()) {
      const std::uint64_t indice = h.Uleb();
      // Modification time and size of the file, read only to get past them.
      h.Uleb();
      h.Uleb();
      if (indice >= carpetas.size()) throw Errordelectura("archivo de una carpeta inexistente");
      archivos.push_back(Unir(carpetas[indice], s));
    }
  }
  return archivos;
}

// A scope the entries below it are in: its qualified name with "::", and
// whether what is named in it is seen from other objects.
struct Ambito {
  std::string prefijo;
  bool visible = true;
};

// The scope of an entry with no open parent: no prefix, visible.
const Ambito kRaiz{};

// A class as its definition will look it up; when visible is false, nombre is left empty.
struct Nombrado {
  std::string nombre;
  bool visible = true;
};

// Walks the units one after another and appends to salida the visible class definitions. Entries
// form a tree written flat: one with children is followed by them and a closing 0, which ambitos
// mirrors. The line table is loaded at the unit's own entry, which comes before the classes that
// need it.
void Leerunidades(const Elf& elf, const std::string& ruta, const std::string& compilacion,
                  std::vector<Definicion>& salida) {
  auto info = elf.secciones.find(".debug_info");
  if (info == elf.secciones.end() || info->second.tamano == 0) Fallar(ruta, "no tiene información de depuración");
  const Bytes datos = info->second;
  auto abreviaturas = elf.secciones.find(".debug_abbrev");
  if (abreviaturas == elf.secciones.end()) Fallar(ruta, "no tiene .debug_abbrev");
  // Abbreviation tables by offset, kept for the whole object because several units may share one.
  std::map<std::uint64_t, Tabladeabreviaturas> tablas;
  // The classes met, by their entry's offset: a definition that names its
  // declaration (DW_AT_specification) takes its name and scope from it.
  std::unordered_map<std::uint64_t, Nombrado> clases;

  Cursor c(datos, 0, datos.tamano);
  while (!c.Alfinal()) {
    Contexto x{elf, compilacion};
    x.unidad = c.Pos();
    std::uint64_t largo = c.Entero(4);
    if (largo == 0xffffffff) {
      largo = c.Entero(8);
      x.desplazamiento = 8;
    } else if (largo >= 0xfffffff0) {
      Fallar(ruta, "longitud de unidad reservada");
    }
    const std::uint64_t fin = c.Pos() + largo;
    Cursor u(datos, c.Pos(), fin);
    // The outer cursor jumps to the next unit now, and throws if this one claims to run past the
    // section; from here on only u reads the unit.
    c.Saltar(largo);
    x.version = int(u.Entero(2));
    std::uint64_t desdeabreviaturas = 0;
    if (x.version == 5) {
      const std::uint64_t tipo = u.Entero(1);
      x.direccion = int(u.Entero(1));
      desdeabreviaturas = u.Entero(x.desplazamiento);
      // Some version 5 units have a longer header: type units add an 8-byte signature and an
      // offset, skeleton and split ones an 8-byte identifier. Left unread, these bytes would be
      // taken for the first entry.
      if (tipo == 2 || tipo == 6) u.Saltar(8 + std::uint64_t(x.desplazamiento));
      if (tipo == 4 || tipo == 5) u.Saltar(8);
    } else if (x.version >= 2 && x.version <= 4) {
      // Versions 2 to 4 store these two fields in the opposite order from version 5.
      desdeabreviaturas = u.Entero(x.desplazamiento);
      x.direccion = int(u.Entero(1));
    } else {
      Fallar(ruta, "unidad DWARF de versión " + std::to_string(x.version));
    }
    auto t = tablas.find(desdeabreviaturas);
    if (t == tablas.end()) t = tablas.emplace(desdeabreviaturas, Leerabreviaturas(abreviaturas->second, desdeabreviaturas)).first;
    const Tabladeabreviaturas& tabla = t->second;

    std::vector<std::string> archivos;
    std::vector<Ambito> ambitos;  // one per open entry with children
    while (!u.Alfinal()) {
      const std::uint64_t donde = u.Pos();
      const std::uint64_t codigo = u.Uleb();
      if (codigo == 0) {
        // Zeros may also pad the end of a unit, when no scope is open any more.
        if (!ambitos.empty()) ambitos.pop_back();
        continue;
      }
      auto a = tabla.find(codigo);
      if (a == tabla.end()) Fallar(ruta, "abreviatura desconocida");
      std::optional<std::string> nombre, carpeta;
      std::uint64_t archivo = 0, linea = 0, especificacion = 0, lineas = 0;
      bool declaracion = false, hayarchivo = false, hayespecificacion = false, haylineas = false;
      const std::uint64_t etiqueta = a->second.etiqueta;
      const bool unidad = etiqueta == kUnidad || etiqueta == kUnidadparcial || etiqueta == kUnidaddetipos;
      const bool clase = etiqueta == kClase || etiqueta == kEstructura || etiqueta == kUnion || etiqueta == kEnumeracion;
      const bool textos = unidad || clase || etiqueta == kEspacio;
      for (const Atributo& at : a->second.atributos) {
        if (at.nombre == kNombre && Formadeindice(at.forma))
          Fallar(ruta, "nombres por índice de cadenas (-gsplit-dwarf): no se leen");
        // Each value is read even when its attribute is ignored below, as the next one starts
        // where it ends.
        Valor v = Leervalor(u, at.forma, at.constante, x, textos);
        switch (at.nombre) {
          case kNombre: nombre = v.cadena; break;
          case kCarpeta: carpeta = v.cadena; break;
          case kArchivo: archivo = v.numero; hayarchivo = true; break;
          case kLinea: linea = v.numero; break;
          case kDeclaracion: declaracion = v.numero != 0; break;
          case kEspecificacion: especificacion = v.numero; hayespecificacion = true; break;
          case kListadelineas: lineas = v.numero; haylineas = true; break;
          default: break;
        }
      }
      const Ambito& arriba = ambitos.empty() ? kRaiz : ambitos.back();
      // Functions and other entries not handled below keep this default, which is how classes
      // local to a function are left out, along with anything nested in them.
      Ambito propio{{}, false};  // what an entry's children are in: nothing seen outside it
      if (unidad) {
        if (!x.compilacion.empty()) carpeta = x.compilacion;
        if (haylineas) archivos = Leerarchivos(x, lineas, carpeta.value_or(""));
        propio = Ambito{};
      } else if (etiqueta == kEspacio) {
        // An anonymous namespace has no name and so stays invisible, as does everything inside it,
        // named namespaces included.
        if (nombre && arriba.visible) propio = Ambito{arriba.prefijo + *nombre + "::", true};
      } else if (clase) {
        Nombrado n;
        if (hayespecificacion) {
          auto d = clases.find(especificacion);
          // For a class declared within A and defined outside it, the definition's entry carries
          // no scope of its own; the declaration supplies "A::B". If the referenced declaration
          // has not been recorded, the definition is left out.
          if (d != clases.end()) n = d->second;
          else n.visible = false;
        } else if (nombre && arriba.visible) {
          n = {arriba.prefijo + *nombre, true};
        } else {
          n.visible = false;
        }
        // Invisible declarations are recorded too, so that a definition pointing to one stays
        // hidden.
        if (declaracion) clases[donde] = n;
        if (n.visible && !declaracion) {
          // The file remains "?" when the entry gives none or its number is not in the line table.
          Definicion def{n.nombre, "?", linea};
          if (hayarchivo && archivo < archivos.size()) def.archivo = archivos[archivo];
          salida.push_back(std::move(def));
        }
        // Classes act as scopes as well, even when only declared: in "a::", class B is named
        // "a::B" and its nested classes get the prefix "a::B::".
        if (n.visible) propio = Ambito{n.nombre + "::", true};
      }
      // Pushed only for entries with children, since only those have a closing 0 to pop it;
      // otherwise the stack would drift and names would get the wrong prefix.
      if (a->second.hijos) ambitos.push_back(std::move(propio));
    }
  }
}

}  // namespace

// Maps the object, walks it and returns definitions that own their strings, so they outlive the
// mapping released on return. Repeats are kept: a header's class comes once for each unit that
// defines it.
std::vector<Definicion> Leerdefiniciones(const std::string& ruta, const std::string& compilacion) {
  Elf elf = Leerelf(ruta);
  std::vector<Definicion> salida;
  try {
    Leerunidades(elf, ruta, compilacion, salida);
  } catch (const Errordelectura& e) {
    const std::string texto = e.what();
    // Already carries the path, so it is passed on unchanged; adding the path again would print it
    // twice.
    if (texto.rfind(ruta, 0) == 0) throw;
    Fallar(ruta, texto);
  }
  return salida;
}

}  // namespace clases
