# hv_generate_dev_keys(<dir>)
# Writes the development keys file and its RSA key pair into <dir>, once: the
# files are kept across later configure runs so that the local back end and
# the build keep matching keys. Every value is random and throw-away.
#
# Sets in the cache: HV_DEV_KEYS_FILE, HV_DEV_RSA_PRIVATE_PEM, HV_DEV_RSA_PUBLIC_PEM,
# HV_DEV_UPDATE_SIGNING_PEM (the Ed25519 private key the local back end signs
# update packages with; the keys file carries its public half).

find_program(HV_OPENSSL_EXECUTABLE openssl REQUIRED)

function(_hv_openssl out_var)
  execute_process(
    COMMAND "${HV_OPENSSL_EXECUTABLE}" ${ARGN}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE error
    RESULT_VARIABLE result
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "openssl ${ARGV1} failed while generating the development keys: ${error}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

function(hv_generate_dev_keys dir)
  set(keys_file "${dir}/keys.json")
  set(values_file "${dir}/values.cmake")
  set(private_pem "${dir}/rsa_private.pem")
  set(public_pem "${dir}/rsa_public.pem")
  set(HV_DEV_KEYS_FILE "${keys_file}" CACHE INTERNAL "Development keys file")
  set(HV_DEV_RSA_PRIVATE_PEM "${private_pem}" CACHE INTERNAL "Development RSA private key (PEM)")
  set(HV_DEV_RSA_PUBLIC_PEM "${public_pem}" CACHE INTERNAL "Development RSA public key (PEM)")
  set(signing_pem "${dir}/update_signing_private.pem")
  set(signing_values "${dir}/update_signing.cmake")
  set(HV_DEV_UPDATE_SIGNING_PEM "${signing_pem}" CACHE INTERNAL "Development update-signing key (Ed25519, PEM)")

  if(NOT EXISTS "${values_file}" OR NOT EXISTS "${private_pem}" OR NOT EXISTS "${public_pem}")
    _hv_generate_dev_values("${dir}" "${values_file}" "${private_pem}" "${public_pem}")
  endif()

  # Made apart from the values above, so that build trees from before the
  # signed updates gain the pair without losing their other keys.
  if(NOT EXISTS "${signing_values}" OR NOT EXISTS "${signing_pem}")
    _hv_generate_dev_signing_key("${dir}" "${signing_values}" "${signing_pem}")
  endif()
  include("${signing_values}")

  # The keys file is written from the template on every configure run (only
  # when its content changes), so new members reach existing build trees
  # while the generated values stay the same.
  include("${values_file}")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/keys.development.json.in" "${keys_file}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
endfunction()

function(_hv_generate_dev_values dir values_file private_pem public_pem)
  message(STATUS "Generating throw-away development keys in ${dir}")
  file(MAKE_DIRECTORY "${dir}")
  file(CHMOD "${dir}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

  # The application carries its RSA private key as one line of base64 of the
  # PKCS#1 DER form; the pair has 1024 bits, the form of the production key.
  set(der "${dir}/rsa_private.der")
  _hv_openssl(ignored genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out "${private_pem}")
  file(CHMOD "${private_pem}" PERMISSIONS OWNER_READ OWNER_WRITE)
  _hv_openssl(ignored pkey -in "${private_pem}" -pubout -out "${public_pem}")
  _hv_openssl(ignored rsa -in "${private_pem}" -traditional -outform DER -out "${der}")
  _hv_openssl(rsa_private_key base64 -A -in "${der}")
  file(REMOVE "${der}")

  # AES-256-GCM key (64 lower-case hex digits) and its 16-byte IV (32
  # upper-case hex digits).
  _hv_openssl(aes_key rand -hex 32)
  _hv_openssl(aes_iv rand -hex 16)
  string(TOUPPER "${aes_iv}" aes_iv)

  # Domain-list key and IV texts: 32 and 16 characters.
  _hv_openssl(domains_key rand -hex 16)
  _hv_openssl(domains_iv rand -hex 8)

  _hv_openssl(login_header_salt rand -hex 16)
  _hv_openssl(api_salt rand -hex 16)
  _hv_openssl(analytics_token rand -hex 16)

  set(content "# Generated once per build tree: throw-away development keys.\n")
  foreach(pair
      "HV_DEV_RSA_PRIVATE_KEY;${rsa_private_key}"
      "HV_DEV_AES_KEY;${aes_key}"
      "HV_DEV_AES_IV;${aes_iv}"
      "HV_DEV_DOMAINS_KEY;${domains_key}"
      "HV_DEV_DOMAINS_IV;${domains_iv}"
      "HV_DEV_LOGIN_HEADER_SALT;${login_header_salt}"
      "HV_DEV_API_SALT;${api_salt}"
      "HV_DEV_ANALYTICS_TOKEN;${analytics_token}")
    list(GET pair 0 name)
    list(GET pair 1 value)
    string(APPEND content "set(${name} \"${value}\")\n")
  endforeach()
  file(WRITE "${values_file}" "${content}")
  file(CHMOD "${values_file}" PERMISSIONS OWNER_READ OWNER_WRITE)
endfunction()

# The update packages' signing pair: Ed25519. The keys file carries the public
# half as base64 of its DER SubjectPublicKeyInfo.
function(_hv_generate_dev_signing_key dir values_file private_pem)
  file(MAKE_DIRECTORY "${dir}")
  set(der "${dir}/update_signing_public.der")
  _hv_openssl(ignored genpkey -algorithm ED25519 -out "${private_pem}")
  file(CHMOD "${private_pem}" PERMISSIONS OWNER_READ OWNER_WRITE)
  _hv_openssl(ignored pkey -in "${private_pem}" -pubout -outform DER -out "${der}")
  _hv_openssl(public_key base64 -A -in "${der}")
  file(REMOVE "${der}")
  file(WRITE "${values_file}" "set(HV_DEV_UPDATE_SIGNING_PUBLIC_KEY \"${public_key}\")\n")
endfunction()
