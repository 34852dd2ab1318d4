#pragma once
// A map from text keys to task scripts as a script value: an index by the key's name hash and the
// entries in map order. The observers of the ring hear of every insertion and erasure.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorListNode.h"
#include "engine/core/QorResTaskScript.h"

#include <cstdint>
#include <list>
#include <map>

class QorScriptModule;

class QorKEMInstanceMap {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    struct Entry {
        QorKEMInstanceMap* owner = nullptr;
        QorKEMString key;
        QorResTaskScript::QorTaskScript::SPtr value;
    };
    using EntryList = std::list<Entry>;

    QorKEMInstanceMap() = default;
    QorKEMInstanceMap(const QorKEMInstanceMap& other);
    QorKEMInstanceMap& operator=(const QorKEMInstanceMap& other);

    // Replaces an entry of the same key; the new entry goes before the entry keyed before, or at
    // the end when there is none.
    void insert(const QorKEMString& before, const QorKEMString& key, QorResTaskScript::QorTaskScript::SPtr value);
    void erase(const QorKEMString& key);
    // Erases from the front until the map is empty.
    void clear();
    // The value of key, or null.
    QorResTaskScript::QorTaskScript* find(const QorKEMString& key) const;
    uint32_t size() const { return static_cast<uint32_t>(entries.size()); }

    std::map<uint32_t, EntryList::iterator> index;
    EntryList entries;
    QorListNode observers;
    QorScriptModule* module = nullptr;
};
