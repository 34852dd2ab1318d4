/*
 * Keeps task scripts in a list that sets their order, with an index from key hash to list position
 * for look-up. Each insertion and erasure must change both, since the index holds iterators into
 * the list. Observers hear of an erasure while the entry is still there and of an insertion once
 * it is complete. The text hooks write the entries in list order and read them back through clear
 * and insert, so loading notifies observers too.
 */
#include "engine/core/QorKEMInstanceMap.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMInstanceObserver.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMScriptText.h"

QorKEMInstanceMap::QorKEMInstanceMap(const QorKEMInstanceMap& other) { *this = other; }

// A copy takes the entries and the module; observers watch one container, never its copies.
QorKEMInstanceMap& QorKEMInstanceMap::operator=(const QorKEMInstanceMap& other) {
    if (&other == this) return *this;
    index.clear();
    entries.clear();
    for (const Entry& entry : other.entries) {
        // Entries are rebuilt one by one because each names its owner and the index needs
        // iterators into this list; copied iterators would still point into the other map.
        entries.push_back(Entry{this, entry.key, entry.value});
        index[entry.key.getHash()] = std::prev(entries.end());
    }
    module = other.module;
    return *this;
}

void QorKEMInstanceMap::insert(const QorKEMString& before, const QorKEMString& key,
                               QorResTaskScript::QorTaskScript::SPtr value) {
    // Copies: the texts may belong to the entry that is replaced.
    const QorKEMString beforeKey = before;
    const QorKEMString newKey = key;
    // The old entry goes before the position is looked up, so that position cannot be an iterator
    // to the erased entry. With entries a, b, c, inserting a before c gives b, a, c; inserting a
    // before itself finds no a any more and gives b, c, a.
    erase(newKey);
    auto position = index.find(beforeKey.getHash());
    const EntryList::iterator at = position != index.end() ? position->second : entries.end();
    const EntryList::iterator added =
        entries.insert(at, Entry{this, newKey, static_cast<QorResTaskScript::QorTaskScript::SPtr&&>(value)});
    index[newKey.getHash()] = added;
    QorKEMInstanceObserver::notifyAll(observers,
                                      [&](QorKEMInstanceObserver& o) { o.onInsert(*this, beforeKey, newKey); });
}

void QorKEMInstanceMap::erase(const QorKEMString& key) {
    const uint32_t hash = key.getHash();
    if (index.find(hash) == index.end()) return;
    // The key passed in may be the entry's own, which is destroyed below.
    const QorKEMString erasedKey = key;
    QorKEMInstanceObserver::notifyAll(observers, [&](QorKEMInstanceObserver& o) { o.onErase(*this, erasedKey); });
    // Looked up again because an observer may have erased the entry during its call, which would
    // leave an earlier iterator dangling.
    auto found = index.find(hash);
    if (found == index.end()) return;
    const EntryList::iterator entry = found->second;
    index.erase(found);
    // The value goes last: its destruction may reach this map.
    QorResTaskScript::QorTaskScript::SPtr gone = static_cast<QorResTaskScript::QorTaskScript::SPtr&&>(entry->value);
    entries.erase(entry);
}

void QorKEMInstanceMap::clear() {
    while (!entries.empty()) {
        // Copied, since erase destroys the front entry that owns this text.
        const QorKEMString key = entries.front().key;
        const size_t before = entries.size();
        erase(key);
        // A front entry that its key no longer finds (a hash shared by two keys) leaves directly.
        if (entries.size() == before) entries.pop_front();
    }
}

// Null means either no entry for the key or an entry whose value is null.
QorResTaskScript::QorTaskScript* QorKEMInstanceMap::find(const QorKEMString& key) const {
    auto found = index.find(key.getHash());
    return found != index.end() ? found->second->value.get() : nullptr;
}

namespace {

void writeMap(const void* value, QorKEMString& out, QorKEMString& indent) {
    if (value == nullptr) return;
    const auto& map = *static_cast<const QorKEMInstanceMap*>(value);
    QorKEMScriptText text(out, indent);
    text.line("[");
    text.indent();
    bool first = true;
    for (const QorKEMInstanceMap::Entry& entry : map.entries) {
        // The comma goes before each entry but the first, so none trails the last.
        if (!first) text.line(",");
        first = false;
        text.line("{");
        text.indent();
        text.begin();
        text.key("Key");
        text.quoted(entry.key.getCStr());
        out.append(",\n");
        text.line("\"Value\":");
        if (entry.value) QorResTaskScript::QorTaskScript::MyKEMTypeInfo().writeValue(entry.value.get(), out, indent);
        text.outdent();
        text.line("}");
    }
    text.outdent();
    text.line("]");
}

void readMap(void* value, const QorJSONValue& node) {
    if (value == nullptr) return;
    auto& map = *static_cast<QorKEMInstanceMap*>(value);
    static const uint32_t kKey = hashName("Key");
    static const uint32_t kValue = hashName("Value");
    map.clear();
    const QorKEMString atTheEnd;
    for (const QorJSONValue::SPtr& child : node.getChildren()) {
        QorResTaskScript::QorTaskScript::SPtr task =
            QorResTaskScript::QorTaskScript::createFromText(map.module, child->getMemberByHash(kValue));
        if (task) map.insert(atTheEnd, child->getMemberByHash(kKey).getValue(), task);
    }
}

} // namespace

class QorKEMInstanceMap::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorKEMInstanceMap> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        writeValueHook = &writeMap;
        readValueHook = &readMap;
    }
};

QOR_DEFINE_KEM_TYPE_INFO(QorKEMInstanceMap, nullptr, "QorKEMInstanceMap", &qorKEMAssignCopy<QorKEMInstanceMap>)
