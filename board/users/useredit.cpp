#include "board/users/useredit.h"

namespace board {

bool borrowrecord(UserStore& store, UserNumber other, const std::function<void()>& work) {
  if (other <= kNoUser || other > UserNumber{kMaxUsers}) return false;
  savecurrent(store);
  const UserNumber caller = store.currentuser;
  UserRecord callerrecord = store.current;
  store.currentuser = other;
  const bool loaded = loaduser(store, other, store.current);
  if (loaded) {
    work();
    savecurrent(store);
  }
  store.currentuser = caller;
  // The caller's own record comes back from the file; should the file fail
  // us, the copy taken above keeps it from being lost.
  if (!loaduser(store, caller, store.current)) store.current = std::move(callerrecord);
  return loaded;
}

bool deleteuser(UserStore& store, UserNumber number) {
  if (number <= kNoUser || number > UserNumber{kMaxUsers}) return false;
  if (number == store.currentuser) {
    store.current.level = kDeletedLevel;
    return savecurrent(store);
  }
  // Read, change and write under one exclusive open, so a record another node
  // wrote a moment ago is not put back as it was.
  line::TrackedStream file = openforupdate(store);
  if (file == nullptr) return false;
  UserRecord user;
  bool ok = readrecord(file, number, user);
  if (ok) {
    user.level = kDeletedLevel;
    ok = writerecord(file, number, user);
  }
  return ok;
}

}  // namespace board
