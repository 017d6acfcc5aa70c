// korvath: the signer the program hands the lodgment file to. It reads the
// "SECURE" section of qelt.ini (the key file, the working folder and the
// date of birth on the return) and the password from standard input (the
// program writes it into a pipe; a person at a terminal is asked without
// echo), opens the key file (a password-protected PKCS#12 file holding the
// taxpayer's key and certificate), checks that the certificate was issued to
// this taxpayer (names and date of birth) and is valid today, signs the
// lodgment file (CMS SignedData) and envelopes the signature for the
// lodgment service (CMS EnvelopedData) into lodge.p7m.
//
// Results, as the program reads them: VALID "111" when the date of birth is
// not the registered one; VALID "112" with one sentence on standard error
// when the key is refused for another reason (another person's, expired, not
// yet valid); no lodge.p7m when the password does not open the key file (a
// damaged key file says so in one sentence); otherwise lodge.p7m and the
// key's serial number.
//
//   korvath [--password-fd N | --password-file F] "GIVEN FAMILY"     sign
//   korvath --make-key OUT.et2 --given G --family F --dob dd/mm/yyyy
//           [--valid-from dd/mm/yyyy] [--valid-until dd/mm/yyyy]
//           [--authority CERT.pem KEY.pem] [--password-fd N | --password-file F]

#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ProgramVersion.h"
#include "lodge/PasswordInput.h"
#include "lodge/SettingsFile.h"
#include "platform/ProgramFiles.h"
#include "store/Dates.h"
#include "store/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using qelt::SettingsFile;

constexpr const char* kExchange = "SECURE";
// The date of birth is kept in the certificate's subject under this
// attribute, as "dd/mm/yyyy".
constexpr int kDobAttribute = NID_id_pda_dateOfBirth;
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Cms = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo, CMS_ContentInfo_free>>;
using P12 = std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>>;
void FreeCertStack(STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); }
using CertStack = std::unique_ptr<STACK_OF(X509), Deleter<STACK_OF(X509), FreeCertStack>>;

// One plain sentence for the person (the program shows what the signer
// writes on standard error); the library's own lines mean nothing to them.
int Fail(const std::string& sentence) {
  ERR_clear_error();
  std::fprintf(stderr, "%s\n", sentence.c_str());
  return kExitFailed;
}

bool ReadFile(const fs::path& path, std::string& out, std::string& error) {
  return qelt::ReadWholeFile(path.string(), out, error);
}

bool WriteFile(const fs::path& path, std::string_view content) {
  qelt::SafeWriteOptions options;
  options.ownerOnly = true;
  return qelt::WriteFileSafely(path.string(), content, options).ok;
}

std::string SubjectEntry(X509* cert, int nid) {
  X509_NAME* name = X509_get_subject_name(cert);
  const int at = X509_NAME_get_index_by_NID(name, nid, -1);
  if (at < 0) return {};
  const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at));
  return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)),
                     static_cast<size_t>(ASN1_STRING_length(data)));
}

std::string SerialText(X509* cert) {
  std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> bn(
      ASN1_INTEGER_to_BN(X509_get_serialNumber(cert), nullptr));
  if (!bn) return {};
  char* hex = BN_bn2hex(bn.get());
  std::string text = hex ? hex : "";
  OPENSSL_free(hex);
  return text;
}

// Upper case with single blanks, for comparing names as people write them.
std::string NameKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!key.empty() && key.back() != ' ') key += ' ';
    } else {
      key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  if (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

// The names the certificate was issued to: given names and family name,
// or the common name of a certificate that has only that.
std::string CertifiedNames(X509* cert) {
  const std::string given = SubjectEntry(cert, NID_givenName), family = SubjectEntry(cert, NID_surname);
  if (given.empty() || family.empty()) return SubjectEntry(cert, NID_commonName);
  return given + " " + family;
}

// The program passes the first given name and the family name of the
// return; a certificate with more given names names the same person when
// its first one is that name.
bool NamesTheTaxpayer(X509* cert, const std::string& onReturn) {
  const std::string wanted = NameKey(onReturn);
  if (wanted.empty()) return false;
  if (NameKey(CertifiedNames(cert)) == wanted) return true;
  const std::string given = NameKey(SubjectEntry(cert, NID_givenName));
  const std::string family = NameKey(SubjectEntry(cert, NID_surname));
  const std::string first = given.substr(0, given.find(' '));
  return !first.empty() && !family.empty() && first + " " + family == wanted;
}

std::string DateText(const ASN1_TIME* time) {
  std::tm tm{};
  if (!time || ASN1_TIME_to_tm(time, &tm) != 1) return "an unreadable date";
  char out[48];
  std::snprintf(out, sizeof out, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return out;
}

// Why the certificate may not sign today, or nothing.
std::optional<std::string> OutsideItsDates(X509* cert, const std::string& keyFile) {
  const ASN1_TIME* from = X509_get0_notBefore(cert);
  const ASN1_TIME* until = X509_get0_notAfter(cert);
  const std::string period = "(it is valid from " + DateText(from) + " to " + DateText(until) + ")";
  if (X509_cmp_current_time(from) >= 0)
    return "The digital signature in " + keyFile + " is not valid yet " + period +
           ": a tax return can be signed only while the digital signature is valid.";
  if (X509_cmp_current_time(until) <= 0)
    return "The digital signature in " + keyFile + " expired on " + DateText(until) + " " + period +
           ": sign with a digital signature that is valid today.";
  return std::nullopt;
}

// The lodgment service's certificate: QELT_SERVICE_CERT, else service.crt
// beside this program or with the installed program's data.
fs::path ServiceCertificatePath() {
  if (const char* env = std::getenv("QELT_SERVICE_CERT"); env && *env) return env;
  return qelt::CompanionFile("service.crt", "share/qelt");
}

Cert LoadCertificate(const fs::path& path) {
  Bio bio(BIO_new_file(path.c_str(), "r"));
  return Cert(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

Key LoadPrivateKey(const fs::path& path) {
  Bio bio(BIO_new_file(path.c_str(), "r"));
  return Key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// The signer refuses the key itself and has told the person why.
int Refuse(SettingsFile& settings, const std::string& sentence) {
  settings.Set(kExchange, "VALID", "112");
  if (!settings.Save())
    return Fail("The settings file " + settings.Path().string() + " could not be written.");
  std::fprintf(stderr, "%s\n", sentence.c_str());
  return kExitDone;
}

int Sign(const std::string& names, const qelt::PasswordSource& source) {
  SettingsFile settings(qelt::DefaultSettingsPath());
  if (!settings.Load()) return Fail("The settings file " + settings.Path().string() + " could not be read.");
  const fs::path dir = settings.Get(kExchange, "DIR");
  const std::string keyFile = settings.Get(kExchange, "FILE");
  const std::string dob = settings.Get(kExchange, "DOB");
  std::string password, error;
  if (!qelt::ReadPassword(source, "korvath", password, error)) return Fail("No password: " + error + ".");

  // A key file that the password does not open leaves no lodge.p7m: the
  // program then tries its next key file.
  std::string keyBytes;
  if (keyFile.empty() || keyFile.find('/') != std::string::npos)
    return Fail("No digital signature file was named for signing.");
  if (!ReadFile(dir / keyFile, keyBytes, error))
    return Fail("The digital signature file " + keyFile + " could not be read.");
  Bio keyBio(BIO_new_mem_buf(keyBytes.data(), static_cast<int>(keyBytes.size())));
  P12 p12(d2i_PKCS12_bio(keyBio.get(), nullptr));
  if (!p12)
    return Fail("The digital signature file " + keyFile + " is damaged or is not a digital signature file.");
  if (!PKCS12_verify_mac(p12.get(), password.c_str(), -1)) {
    ERR_clear_error();
    return kExitFailed;  // not this key's password: the program says so once for all its key files
  }
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  if (!PKCS12_parse(p12.get(), password.c_str(), &rawKey, &rawCert, nullptr) || !rawKey || !rawCert) {
    EVP_PKEY_free(rawKey);
    X509_free(rawCert);
    return Fail("The digital signature file " + keyFile + " is damaged or is not a digital signature file.");
  }
  Key key(rawKey);
  Cert cert(rawCert);

  const std::string registered = SubjectEntry(cert.get(), kDobAttribute);
  const auto onReturn = qelt::ParseDate(dob);
  const auto inCertificate = qelt::ParseDate(registered);
  if (!onReturn || !inCertificate || !(*onReturn == *inCertificate)) {
    settings.Set(kExchange, "VALID", "111");
    if (!settings.Save())
      return Fail("The settings file " + settings.Path().string() + " could not be written.");
    return kExitDone;
  }
  if (!NamesTheTaxpayer(cert.get(), names))
    return Refuse(settings, "The digital signature in " + keyFile + " was issued to " +
                                CertifiedNames(cert.get()) + ", not to " + names +
                                " whose tax return this is: a tax return can be signed only with the "
                                "taxpayer's own digital signature.");
  if (const auto outside = OutsideItsDates(cert.get(), keyFile)) return Refuse(settings, *outside);

  std::string lodgment;
  if (!ReadFile(dir / "QELT2002.VEL", lodgment, error))
    return Fail("There is no lodgment file to sign in " + dir.string() + ".");
  Cert service = LoadCertificate(ServiceCertificatePath());
  if (!service)
    return Fail("The lodgment service's certificate " + ServiceCertificatePath().string() +
                " could not be read.");

  Bio content(BIO_new_mem_buf(lodgment.data(), static_cast<int>(lodgment.size())));
  Cms signedData(CMS_sign(cert.get(), key.get(), nullptr, content.get(), CMS_BINARY));
  if (!signedData) return Fail("The tax return could not be signed.");
  Bio signedDer(BIO_new(BIO_s_mem()));
  if (!i2d_CMS_bio(signedDer.get(), signedData.get())) return Fail("The tax return could not be signed.");

  CertStack recipients(sk_X509_new_null());
  X509_up_ref(service.get());
  sk_X509_push(recipients.get(), service.get());
  Cms enveloped(CMS_encrypt(recipients.get(), signedDer.get(), EVP_aes_256_cbc(), CMS_BINARY));
  if (!enveloped) return Fail("The signed tax return could not be enveloped for the lodgment service.");
  Bio out(BIO_new(BIO_s_mem()));
  if (!i2d_CMS_bio(out.get(), enveloped.get()))
    return Fail("The signed tax return could not be enveloped for the lodgment service.");
  char* bytes = nullptr;
  const long size = BIO_get_mem_data(out.get(), &bytes);
  if (size <= 0 || !WriteFile(dir / "lodge.p7m", std::string_view(bytes, static_cast<size_t>(size))))
    return Fail("The signed tax return could not be written to " + (dir / "lodge.p7m").string() + ".");

  settings.Set(kExchange, "szKeySerialNo", SerialText(cert.get()));
  if (!settings.Save())
    return Fail("The settings file " + settings.Path().string() + " could not be written.");
  return kExitDone;
}

bool HexPassword(std::string_view password) {
  if (password.size() != 16) return false;
  for (char c : password)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

struct KeyRequest {
  fs::path out;
  std::string given, family, dob;
  std::string validFrom, validUntil;  // dd/mm/yyyy; today and five years on when empty
  fs::path authorityCert, authorityKey;
  qelt::PasswordSource password;
};

// Sets a certificate time to the start of a dd/mm/yyyy day (UTC).
bool SetDay(ASN1_TIME* time, const std::string& day) {
  const auto date = qelt::ParseDate(day);
  if (!date) return false;
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d000000Z", date->year, date->month, date->day);
  return ASN1_TIME_set_string_X509(time, text) == 1;
}

int MakeKey(const KeyRequest& r) {
  if (!qelt::ParseDate(r.dob)) return Fail("The date of birth must be dd/mm/yyyy.");
  std::string password, error;
  if (!qelt::ReadPassword(r.password, "korvath", password, error)) return Fail("No password: " + error + ".");
  if (!HexPassword(password)) return Fail("The password must be 16 hexadecimal digits.");
  Key key(EVP_EC_gen("P-256"));
  Cert cert(X509_new());
  if (!key || !cert) return Fail("A key could not be made.");
  X509_set_version(cert.get(), 2);
  unsigned char serial[12];
  RAND_bytes(serial, sizeof serial);
  serial[0] &= 0x7F;
  std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> bn(BN_bin2bn(serial, sizeof serial, nullptr));
  BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get()));
  if (r.validFrom.empty())
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
  else if (!SetDay(X509_getm_notBefore(cert.get()), r.validFrom))
    return Fail("--valid-from must be dd/mm/yyyy.");
  if (r.validUntil.empty())
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 365 * 5);
  else if (!SetDay(X509_getm_notAfter(cert.get()), r.validUntil))
    return Fail("--valid-until must be dd/mm/yyyy.");
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* subject = X509_get_subject_name(cert.get());
  auto add = [subject](int nid, const std::string& value) {
    return X509_NAME_add_entry_by_NID(subject, nid, MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1, 0) == 1;
  };
  const std::string name = r.given + " " + r.family;
  if (!add(NID_commonName, name) || !add(NID_givenName, r.given) || !add(NID_surname, r.family) ||
      !add(kDobAttribute, r.dob))
    return Fail("The certificate could not be named.");
  // Issued by the authority given, else by the key itself (which no
  // lodgment service accepts).
  Key issuerKey;
  if (!r.authorityCert.empty()) {
    Cert authority = LoadCertificate(r.authorityCert);
    issuerKey = LoadPrivateKey(r.authorityKey);
    if (!authority || !issuerKey) return Fail("The authority's certificate or key could not be read.");
    X509_set_issuer_name(cert.get(), X509_get_subject_name(authority.get()));
  } else {
    X509_set_issuer_name(cert.get(), subject);
  }
  if (!X509_sign(cert.get(), issuerKey ? issuerKey.get() : key.get(), EVP_sha256()))
    return Fail("The certificate could not be signed.");
  std::string upper = password;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  P12 p12(PKCS12_create(upper.c_str(), name.c_str(), key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
  if (!p12) return Fail("The key file could not be made.");
  Bio mem(BIO_new(BIO_s_mem()));
  i2d_PKCS12_bio(mem.get(), p12.get());
  char* bytes = nullptr;
  const long size = BIO_get_mem_data(mem.get(), &bytes);
  if (size <= 0 || !WriteFile(r.out, std::string_view(bytes, static_cast<size_t>(size))))
    return Fail("The key file " + r.out.string() + " could not be written.");
  return kExitDone;
}

constexpr const char* kUsage =
    "usage: korvath [--password-fd N | --password-file F] \"GIVEN FAMILY\"\n"
    "       korvath --make-key OUT.et2 --given G --family F --dob dd/mm/yyyy\n"
    "               [--valid-from dd/mm/yyyy] [--valid-until dd/mm/yyyy]\n"
    "               [--authority CERT.pem KEY.pem] [--password-fd N | --password-file F]\n"
    "       korvath --help | --version\n"
    "  Without --password-fd or --password-file the password is read from standard input,\n"
    "  or asked for without echo at a terminal.\n";

int Usage(const std::string& why = {}) {
  if (!why.empty()) std::fprintf(stderr, "korvath: %s\n", why.c_str());
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (args.size() == 1 && args[0] == "--help") {
    std::fputs(kUsage, stdout);
    return kExitDone;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("korvath %s\n", qelt::kProgramVersion);
    return kExitDone;
  }
  if (!args.empty() && args[0] == "--make-key") {
    if (args.size() < 2) return Usage();
    KeyRequest r;
    r.out = args[1];
    std::string name;
    for (size_t i = 2; i < args.size(); ++i) {
      const std::string& option = args[i];
      if (i + 1 >= args.size()) return Usage(option + " needs a value");
      const std::string& value = args[++i];
      if (qelt::TakePasswordOption(option, value, r.password, error)) {
        if (!error.empty()) return Usage(error);
      } else if (option == "--given") {
        r.given = value;
      } else if (option == "--family") {
        r.family = value;
      } else if (option == "--name") {  // "GIVEN FAMILY": the last word is the family name
        name = value;
      } else if (option == "--dob") {
        r.dob = value;
      } else if (option == "--valid-from") {
        r.validFrom = value;
      } else if (option == "--valid-until") {
        r.validUntil = value;
      } else if (option == "--authority" && i + 1 < args.size()) {
        r.authorityCert = value;
        r.authorityKey = args[++i];
      } else {
        return Usage("unknown option " + option);
      }
    }
    if (!name.empty() && r.given.empty() && r.family.empty()) {
      const std::string plain = NameKey(name);
      const size_t blank = plain.rfind(' ');
      if (blank == std::string::npos) return Usage("--name needs given and family names");
      r.given = plain.substr(0, blank);
      r.family = plain.substr(blank + 1);
    }
    if (r.given.empty() || r.family.empty()) return Usage("--given and --family are needed");
    return MakeKey(r);
  }
  qelt::PasswordSource source;
  std::string names;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) == 0) {
      if (i + 1 >= args.size() || !qelt::TakePasswordOption(args[i], args[i + 1], source, error))
        return Usage("unknown option " + args[i]);
      if (!error.empty()) return Usage(error);
      ++i;
    } else if (names.empty()) {
      names = args[i];
    } else {
      return Usage();
    }
  }
  if (names.empty()) return Usage();
  return Sign(names, source);
}
