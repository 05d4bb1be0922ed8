#pragma once

#include "platform/SipHash.h"

#include <string>

namespace qm {

// The names of this user's shared-memory objects of jobs, made so that no other user can foretell
// them:
// - the job's stem "qm-<uid>-<hash>", where the hash is the SipHash, under the user's naming key,
//   of the job's canonical path and an attempt number (0 first; a later attempt when another user
//   holds the name of an earlier one);
// - the job's lock object "/<stem>.lock";
// - a mapping "/<stem>-<hash>", where the hash is the SipHash of the mapping's tag under the key of
//   the job's session, which the job's creator draws at random and keeps in the lock object.
// Hashes are 16 lower-case hex digits.
namespace SharedMappingNames {

// The file holding the user's naming key: in $XDG_RUNTIME_DIR when that is a folder of this user
// that no other may write to, else in /run/user/<uid> when that is one, else in the folder of the
// program's profile.
std::string UserKeyPath();

// Opens the file of the user's naming key, making it (16 random bytes, mode 0600) when there is
// none yet, and reads the key. The file must be this user's regular file of 16 bytes that no other
// user may read. The open file, which the caller closes and may lock (openers of one job choose its
// names under a lock on it), or -1 with error set.
int OpenUserKey(SipHashKey& key, std::string& error);

// A key of 16 random bytes; false when the system gives no random bytes.
bool RandomKey(SipHashKey& key);

std::string JobStem(const SipHashKey& userKey, const std::string& canonicalPath, int attempt);
std::string MappingName(const std::string& stem, const SipHashKey& sessionKey, const std::string& tag);
std::string LockName(const std::string& stem);

// The stem of a name in the shared-memory folder when it is the name of an object of this user's
// jobs (the stem followed by ".lock" or by "-" and more), else empty.
std::string StemOfObject(const std::string& fileName);

}  // namespace SharedMappingNames

}  // namespace qm
