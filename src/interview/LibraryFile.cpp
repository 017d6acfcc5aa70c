/*
 * Looks a library file over before it is loaded, so that a damaged or foreign file is refused with
 * a message rather than mapped. LibraryFileFault first checks the path with stat, then opens it
 * without blocking and checks the opened file again with fstat. Examine then reads the ELF header
 * and checks its magic, class, byte order and type. Last, it reads the program and section header
 * tables and checks that each loaded segment and each section with file contents ends within the
 * file's size.
 */
#include "interview/LibraryFile.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace qelt {

namespace {

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Shdr = Elf64_Shdr;
// The class must match this program's pointer width, so a 64-bit program turns down a 32-bit
// library, and the reverse.
constexpr unsigned char kClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Shdr = Elf32_Shdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The library's byte order must match the one this program was built for.
constexpr unsigned char kData = ELFDATA2LSB;
#else
constexpr unsigned char kData = ELFDATA2MSB;
#endif

// True when [offset, offset + length) lies within `size` bytes.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // Testing offset first keeps size - offset from wrapping, and the subtraction keeps offset +
  // length from overflowing: offset 10, length 5, size 12 gives 5 <= 2, false.
  return offset <= size && length <= size - offset;
}

// Reads `length` bytes at `offset`; false on a short read.
bool ReadAt(int fd, std::uint64_t offset, void* into, std::size_t length) {
  auto* out = static_cast<char*>(into);
  while (length > 0) {
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped; 0 (end
    // of file) or -1 ends it as a failure.
    const ssize_t got = ::pread(fd, out, length, static_cast<off_t>(offset));
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    length -= static_cast<std::size_t>(got);
  }
  return true;
}

// A table of `count` entries of `entrySize` bytes at `offset`, read whole.
template <typename Entry>
bool ReadTable(int fd, std::uint64_t offset, unsigned count, unsigned entrySize, std::uint64_t size,
               std::vector<Entry>& entries) {
  // An empty table passes and leaves entries empty; a file with no program headers is turned away
  // by the caller instead.
  if (count == 0) return true;
  // A different entry size would make the structs misread the table.
  if (entrySize != sizeof(Entry)) return false;
  // The product is taken in 64 bits, and the count comes from a 16-bit header field, so it cannot
  // overflow.
  if (!Within(offset, std::uint64_t{count} * entrySize, size)) return false;
  entries.resize(count);
  return ReadAt(fd, offset, entries.data(), std::size_t{count} * entrySize);
}

std::string Examine(int fd, std::uint64_t size) {
  Ehdr header{};
  // The size test comes first so a short file gives this message rather than a failed read.
  if (size < sizeof header || !ReadAt(fd, 0, &header, sizeof header)) return "is too short to be a library";
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "is not a library";
  // Only ET_DYN passes, so an executable or an object file is refused.
  if (header.e_ident[EI_CLASS] != kClass || header.e_ident[EI_DATA] != kData || header.e_type != ET_DYN)
    return "is not a library for this computer";

  std::vector<Phdr> segments;
  if (header.e_phnum == 0 ||
      !ReadTable(fd, header.e_phoff, header.e_phnum, header.e_phentsize, size, segments))
    return "is damaged: its program headers are missing or cut short";
  // Only p_filesz needs to lie in the file; memory past it up to p_memsz is zero-filled when
  // loaded.
  for (const Phdr& p : segments)
    if (p.p_type == PT_LOAD && !Within(p.p_offset, p.p_filesz, size))
      return "is damaged: it is shorter than the parts it loads";

  std::vector<Shdr> sections;
  if (!ReadTable(fd, header.e_shoff, header.e_shnum, header.e_shentsize, size, sections))
    return "is damaged: its section headers are cut short";
  for (const Shdr& s : sections)
    if (s.sh_type != SHT_NOBITS && !Within(s.sh_offset, s.sh_size, size))
      return "is damaged: it is shorter than its sections";
  // An empty string means no fault was found.
  return {};
}

}  // namespace

std::string LibraryFileFault(const std::string& path) {
  const std::string name = "The library " + path + " ";
  struct stat st {};
  // stat follows a link to the library's real file; only a regular file is
  // opened, so a FIFO or a device cannot block or feed the loader.
  if (::stat(path.c_str(), &st) != 0) return name + "was not found.";
  if (!S_ISREG(st.st_mode)) return name + "is not a regular file.";
  // O_NONBLOCK keeps open from waiting if a FIFO has replaced the file since stat; fstat below
  // checks what was actually opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return name + "cannot be read.";
  struct stat opened {};
  std::string fault;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
    fault = "is not a regular file";
  else
    fault = Examine(fd, static_cast<std::uint64_t>(opened.st_size));
  ::close(fd);
  // Each fault text ends without a full stop, and the stop is added here.
  return fault.empty() ? std::string() : name + fault + ".";
}

}  // namespace qelt
