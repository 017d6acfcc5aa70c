// korvath: the signer the program hands the lodgment file to. It reads the
// "SECURE" section of qelt.ini (the password, the key file, the working
// folder and the date of birth on the return), opens the key file (a
// password-protected PKCS#12 file holding the taxpayer's key and
// certificate), checks that the certificate was issued for that date of
// birth, signs the lodgment file (CMS SignedData) and envelopes the
// signature for the lodgment service (CMS EnvelopedData) into lodge.p7m.
//
// Results, as the program reads them: VALID "111" when the date of birth is
// not the registered one; no lodge.p7m when the password does not open the
// key file; otherwise lodge.p7m and the key's serial number.
//
//   korvath "GIVEN FAMILY"                      sign (run by the program)
//   korvath --make-key OUT.et2 --name "GIVEN FAMILY" --dob dd/mm/yyyy --password HEX16

#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "lodge/SettingsFile.h"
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

int Fail(const std::string& what) {
  std::fprintf(stderr, "korvath: %s\n", what.c_str());
  ERR_print_errors_fp(stderr);
  return kExitFailed;
}

bool ReadFile(const fs::path& path, std::string& out) {
  std::string error;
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

// The lodgment service's certificate: QELT_SERVICE_CERT, else service.crt
// beside this program.
fs::path ServiceCertificatePath() {
  if (const char* env = std::getenv("QELT_SERVICE_CERT"); env && *env) return env;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path() / "service.crt";
}

Cert LoadCertificate(const fs::path& path) {
  Bio bio(BIO_new_file(path.c_str(), "r"));
  return Cert(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

int Sign() {
  SettingsFile settings(qelt::DefaultSettingsPath());
  if (!settings.Load()) return Fail("cannot read " + settings.Path().string());
  const std::string password = settings.Get(kExchange, "PIC");
  const fs::path dir = settings.Get(kExchange, "DIR");
  const std::string keyFile = settings.Get(kExchange, "FILE");
  const std::string dob = settings.Get(kExchange, "DOB");

  // A key file that the password does not open leaves no lodge.p7m: the
  // program then tries its next key file.
  std::string keyBytes;
  if (keyFile.empty() || keyFile.find('/') != std::string::npos || !ReadFile(dir / keyFile, keyBytes))
    return Fail("no key file " + keyFile);
  Bio keyBio(BIO_new_mem_buf(keyBytes.data(), static_cast<int>(keyBytes.size())));
  P12 p12(d2i_PKCS12_bio(keyBio.get(), nullptr));
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  if (!p12 || !PKCS12_parse(p12.get(), password.c_str(), &rawKey, &rawCert, nullptr))
    return Fail("the password does not open " + keyFile);
  Key key(rawKey);
  Cert cert(rawCert);

  const std::string registered = SubjectEntry(cert.get(), kDobAttribute);
  const auto onReturn = qelt::ParseDate(dob);
  const auto inCertificate = qelt::ParseDate(registered);
  if (!onReturn || !inCertificate || !(*onReturn == *inCertificate)) {
    settings.Set(kExchange, "VALID", "111");
    if (!settings.Save()) return Fail("cannot write " + settings.Path().string());
    return kExitDone;
  }

  std::string lodgment;
  if (!ReadFile(dir / "QELT2002.VEL", lodgment)) return Fail("no lodgment file in " + dir.string());
  Cert service = LoadCertificate(ServiceCertificatePath());
  if (!service) return Fail("no lodgment service certificate " + ServiceCertificatePath().string());

  Bio content(BIO_new_mem_buf(lodgment.data(), static_cast<int>(lodgment.size())));
  Cms signedData(CMS_sign(cert.get(), key.get(), nullptr, content.get(), CMS_BINARY));
  if (!signedData) return Fail("signing failed");
  Bio signedDer(BIO_new(BIO_s_mem()));
  if (!i2d_CMS_bio(signedDer.get(), signedData.get())) return Fail("signing failed");

  CertStack recipients(sk_X509_new_null());
  X509_up_ref(service.get());
  sk_X509_push(recipients.get(), service.get());
  Cms enveloped(CMS_encrypt(recipients.get(), signedDer.get(), EVP_aes_256_cbc(), CMS_BINARY));
  if (!enveloped) return Fail("enveloping failed");
  Bio out(BIO_new(BIO_s_mem()));
  if (!i2d_CMS_bio(out.get(), enveloped.get())) return Fail("enveloping failed");
  char* bytes = nullptr;
  const long size = BIO_get_mem_data(out.get(), &bytes);
  if (size <= 0 || !WriteFile(dir / "lodge.p7m", std::string_view(bytes, static_cast<size_t>(size))))
    return Fail("cannot write lodge.p7m");

  settings.Set(kExchange, "szKeySerialNo", SerialText(cert.get()));
  if (!settings.Save()) return Fail("cannot write " + settings.Path().string());
  return kExitDone;
}

bool HexPassword(std::string_view password) {
  if (password.size() != 16) return false;
  for (char c : password)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int MakeKey(const fs::path& out, const std::string& name, const std::string& dob,
            const std::string& password) {
  if (!qelt::ParseDate(dob)) return Fail("the date of birth must be dd/mm/yyyy");
  if (!HexPassword(password)) return Fail("the password must be 16 hexadecimal digits");
  Key key(EVP_EC_gen("P-256"));
  Cert cert(X509_new());
  if (!key || !cert) return Fail("cannot make a key");
  X509_set_version(cert.get(), 2);
  unsigned char serial[12];
  RAND_bytes(serial, sizeof serial);
  serial[0] &= 0x7F;
  std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> bn(BN_bin2bn(serial, sizeof serial, nullptr));
  BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get()));
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 365 * 5);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* subject = X509_get_subject_name(cert.get());
  auto add = [subject](int nid, const std::string& value) {
    return X509_NAME_add_entry_by_NID(subject, nid, MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1, 0) == 1;
  };
  if (!add(NID_commonName, name) || !add(kDobAttribute, dob)) return Fail("cannot name the certificate");
  X509_set_issuer_name(cert.get(), subject);
  if (!X509_sign(cert.get(), key.get(), EVP_sha256())) return Fail("cannot sign the certificate");
  std::string upper = password;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  P12 p12(PKCS12_create(upper.c_str(), name.c_str(), key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
  if (!p12) return Fail("cannot make the key file");
  Bio mem(BIO_new(BIO_s_mem()));
  i2d_PKCS12_bio(mem.get(), p12.get());
  char* bytes = nullptr;
  const long size = BIO_get_mem_data(mem.get(), &bytes);
  if (size <= 0 || !WriteFile(out, std::string_view(bytes, static_cast<size_t>(size))))
    return Fail("cannot write " + out.string());
  return kExitDone;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: korvath \"GIVEN FAMILY\"\n"
      "       korvath --make-key OUT.et2 --name \"GIVEN FAMILY\" --dob dd/mm/yyyy --password HEX16\n");
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--make-key") {
    if (argc != 9) return Usage();
    std::string name, dob, password;
    for (int i = 3; i + 1 < argc; i += 2) {
      const std::string_view option = argv[i];
      if (option == "--name")
        name = argv[i + 1];
      else if (option == "--dob")
        dob = argv[i + 1];
      else if (option == "--password")
        password = argv[i + 1];
      else
        return Usage();
    }
    if (name.empty()) return Usage();
    return MakeKey(argv[2], name, dob, password);
  }
  if (argc != 2) return Usage();
  return Sign();
}
