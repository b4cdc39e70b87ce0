/*
 * Keeps opened sources and their sub-resources in one tree, under a root that has no resource of
 * its own. me_resource_open settles the media type by probe and attaches a file node; Load finds
 * the parent's node, has the handler of the parent's type make the sub-resource, and attaches that
 * below it. Both end in Attach, which builds the directory, links the node and gives the caller
 * one reference. Counts run up the parent chain, so a source stays while anything loaded from it
 * is held. Callers hold resource pointers, and me_restree_node searches the tree for the matching
 * node.
 */
#include "sound/engine/framework/MeResTree.h"

#include "sound/engine/framework/MeFileHandler.h"
#include "sound/engine/util/MeList.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// The byte order is handed to the descriptor of a source opened under this probe's type.
struct ProbeEntry {
  uint8_t byteOrder;
  MeProbeFn probe;
};

// On null the caller still owns resource and dir; once a node is returned, DestroyNode frees both
// with it.
MeResNode* NewNode(MeResource* resource, MeResDir* dir, MeResNode* parent) {
  auto* node = static_cast<MeResNode*>(me_alloc(sizeof(MeResNode), 1));
  if (!node) return nullptr;
  node->children = me_stack_new();
  if (!node->children) {
    me_free(node);
    return nullptr;
  }
  node->resource = resource;
  node->dir = dir;
  node->parent = parent;
  node->refs = 0;
  return node;
}

// Frees a node and everything below it, whatever their counts.
void DestroyNode(MeResNode* node) {
  for (MeListNode* n = node->children->head; n; n = n->next) DestroyNode(static_cast<MeResNode*>(n->item));
  me_stack_free(node->children);
  me_resource_free(node->resource);
  me_resdir_free(node->dir);
  me_free(node);
}

// Counts the node and each ancestor up to the root. Open a file and load a wave from it: the file
// goes to 1 and the root to 2, then the wave to 1, the file to 2 and the root to 3.
void AddRef(MeResNode* node) {
  for (; node; node = node->parent) node->refs = static_cast<int16_t>(node->refs + 1);
}

// Undoes one AddRef along the same chain. With a wave at 1 below a file at 2, releasing the file
// first leaves it at 1 and both stay; releasing the wave then takes both to 0 and destroys them,
// the child before its parent.
void Release(MeResNode* node) {
  while (node) {
    // Read before DestroyNode, which frees the node that holds it.
    MeResNode* parent = node->parent;
    node->refs = static_cast<int16_t>(node->refs - 1);
    if (node->refs <= 0) {
      // Unlinked first, so that destroying the parent on the next round does not reach this node
      // again.
      if (parent) me_stack_remove(parent->children, node);
      DestroyNode(node);
    }
    node = parent;
  }
}

// Depth-first, the node itself first, then its children newest first.
template <typename Match>
MeResNode* Find(MeResNode* node, Match match) {
  if (!node) return nullptr;
  // The root has no resource, so it is passed over here and the match functions can read
  // n->resource freely.
  if (node->resource && match(node)) return node;
  for (MeListNode* n = node->children->head; n; n = n->next) {
    if (MeResNode* hit = Find(static_cast<MeResNode*>(n->item), match)) return hit;
  }
  return nullptr;
}

// Runs a probe with the stream at 0 and its position restored afterwards.
int RunProbe(const ProbeEntry* entry, MeStream* stream) {
  int32_t saved = me_stream_tell(stream);
  me_stream_seek(stream, 0);
  int accepted = entry->probe(stream);
  // A negative saved position means the stream could not tell where it was, so it is left at the
  // start.
  me_stream_seek(stream, saved >= 0 ? saved : 0);
  return accepted;
}

// The directory of a new descriptor, packed; *dir stays null for a resource without one.
int BuildDirectory(MeResTree* tree, MeResource* resource, MeResDir** dir) {
  *dir = nullptr;
  MeInterface* handler = nullptr;
  int status = me_registry_create_for_type(tree->registry, &handler, ME_IID_FILE_HANDLER, resource->type, 0);
  // Both answers mean that nothing is registered for this media type, which callers see as one
  // status.
  if (status == ME_E_NO_INTERFACE || status == ME_E_NO_TYPE_MAP) return ME_E_NO_HANDLER;
  if (status != ME_OK) return status;
  status = me_file_handler_ops(handler)->open_object(handler, dir, resource);
  me_interface_release(handler);
  // Having no directory is a normal answer, as for a wave opened from a single-resource file; the
  // node is then made with a null dir.
  if (status == ME_E_NO_DIRECTORY) {
    me_resdir_free(*dir);
    *dir = nullptr;
    return ME_OK;
  }
  if (status == ME_OK && *dir) status = me_resdir_pack(*dir);
  if (status != ME_OK) {
    me_resdir_free(*dir);
    *dir = nullptr;
  }
  return status;
}

// Links a new node for the descriptor under `parent`, with one reference (the caller's).
int Attach(MeResTree* tree, MeResNode* parent, MeResource* resource, MeResource** out) {
  // Attach owns the resource from here on: each failing path frees it, so callers must not.
  MeResDir* dir = nullptr;
  int status = BuildDirectory(tree, resource, &dir);
  if (status != ME_OK) {
    me_resource_free(resource);
    return status;
  }
  MeResNode* node = NewNode(resource, dir, parent);
  if (!node || me_stack_push(parent->children, node) != ME_OK) {
    // Taken apart by hand because DestroyNode would also free resource and dir, which are freed
    // below whether or not the node was made.
    if (node) {
      me_stack_free(node->children);
      me_free(node);
    }
    me_resource_free(resource);
    me_resdir_free(dir);
    return ME_E_NO_MEMORY;
  }
  // Counted only once linked, so a failure above leaves the ancestors' counts as they were.
  AddRef(node);
  *out = resource;
  return ME_OK;
}

// Shared body of the two load calls; key is an index when byIndex is set, otherwise an id.
int Load(MeResTree* tree, MeResource** out, uint32_t kind, int32_t key, bool byIndex, MeResource* parent,
         const MeLoadOptions* options) {
  if (!out) return ME_E_NULL;
  *out = nullptr;
  // The parent must be in the tree, and parent->type is read only after this has been checked.
  MeResNode* node = me_restree_node(tree, parent);
  if (!node) return ME_E_NOT_IN_TREE;
  if (options && options->share) {
    // Starts at the children so that the parent never matches itself, but Find goes on into deeper
    // descendants too.
    for (MeListNode* n = node->children->head; n; n = n->next) {
      MeResNode* hit = Find(static_cast<MeResNode*>(n->item), [&](MeResNode* c) {
        return c->resource->kind == kind && (byIndex ? c->resource->index == key : c->resource->identity.id == key);
      });
      if (hit) {
        // A shared hit costs the caller a release of its own, just like a fresh load.
        AddRef(hit);
        *out = hit->resource;
        return ME_OK;
      }
    }
  }
  MeInterface* handler = nullptr;
  int status = me_registry_create_for_type(tree->registry, &handler, ME_IID_FILE_HANDLER, parent->type, 0);
  if (status != ME_OK) return ME_E_NO_HANDLER;
  MeResource* made = nullptr;
  const MeFileHandlerOps* ops = me_file_handler_ops(handler);
  status = byIndex ? ops->open_by_index(handler, &made, parent, kind, key, node->dir, options)
                   : ops->open_by_id(handler, &made, parent, kind, key, node->dir, options);
  me_interface_release(handler);
  if (status != ME_OK) {
    // Covers a handler that fails after setting made; null is accepted.
    me_resource_free(made);
    return status;
  }
  // A handler that reports success without a resource counts as a failed open.
  if (!made) return ME_E_CANNOT_OPEN_SUB;
  return Attach(tree, node, made, out);
}

}  // namespace

// status may be null. On failure the tree is null and *status is ME_E_NO_MEMORY.
MeResTree* me_restree_new(MeRegistry* registry, int* status) {
  int ignored;
  if (!status) status = &ignored;
  auto* tree = static_cast<MeResTree*>(me_alloc(sizeof(MeResTree), 1));
  if (tree) {
    tree->registry = registry;
    tree->openCounter = 0;
    tree->probes = me_keyed_new();
    tree->root = NewNode(nullptr, nullptr, nullptr);
    // The root's own reference, which no resource release gives back, keeps it above 0 when the
    // last source goes.
    if (tree->root) tree->root->refs = 1;
    if (!tree->probes || !tree->root) {
      // me_restree_free copes with a tree that has only one of the two parts.
      me_restree_free(tree);
      tree = nullptr;
    }
  }
  *status = tree ? ME_OK : ME_E_NO_MEMORY;
  return tree;
}

// One probe per type: a second registration is refused and the first stays in force.
int me_register_probe(MeResTree* tree, uint32_t type, uint8_t byteOrder, MeProbeFn probe) {
  if (me_keyed_find(tree->probes, type)) return ME_E_DUPLICATE_PROBE;
  auto* entry = static_cast<ProbeEntry*>(me_alloc(sizeof(ProbeEntry), 1));
  if (!entry) return ME_E_NO_MEMORY;
  *entry = ProbeEntry{byteOrder, probe};
  if (me_keyed_push(tree->probes, entry, type) != ME_OK) {
    me_free(entry);
    return ME_E_NO_MEMORY;
  }
  return ME_OK;
}

int me_resource_open(MeResTree* tree, MeResource** out, MeStream* stream, uint32_t type) {
  if (!out) return ME_E_NULL;
  *out = nullptr;
  if (!tree || !stream) return ME_E_NULL;
  if (!tree->root) return ME_E_NO_ROOT;
  const ProbeEntry* entry = nullptr;
  bool named = type != 0;
  if (named) {
    entry = static_cast<const ProbeEntry*>(me_keyed_find(tree->probes, type));
    if (!entry) return ME_E_NO_HANDLER;
  } else {
    // The list is newest first, so where several probes would accept the source, the one
    // registered last decides. The key of its node becomes the type.
    for (MeKeyedNode* k = tree->probes->head; k && !entry; k = k->next) {
      if (RunProbe(static_cast<const ProbeEntry*>(k->item), stream) == 1) {
        entry = static_cast<const ProbeEntry*>(k->item);
        type = k->key;
      }
    }
    if (!entry) return ME_E_UNKNOWN_TYPE;
  }
  tree->openCounter++;
  // A source has id -1, which me_resource_find_loaded relies on, and the counter sets apart two
  // opens of the same URL.
  MeIdentity identity{-1, me_hash_string(me_stream_url(stream)), 0, tree->openCounter};
  int32_t length = me_stream_length(stream);
  MeResource* resource = me_resource_new(stream, 0, length, type, ME_KIND_FILE, entry->byteOrder, &identity, 0);
  if (!resource) return ME_E_NO_MEMORY;
  // The probe must also accept the source through the new window. For a named type this is the
  // first time it runs, so a wrong name ends here as ME_E_MALFORMED.
  if (RunProbe(entry, resource->stream) != 1) {
    me_resource_free(resource);
    return named ? ME_E_MALFORMED : ME_E_UNKNOWN_TYPE;
  }
  return Attach(tree, tree->root, resource, out);
}

int me_resource_load_by_id(MeResTree* tree, MeResource** out, uint32_t kind, int32_t id, MeResource* parent,
                           const MeLoadOptions* options) {
  return Load(tree, out, kind, id, false, parent, options);
}

int me_resource_load_by_index(MeResTree* tree, MeResource** out, uint32_t kind, int32_t index, MeResource* parent,
                              const MeLoadOptions* options) {
  return Load(tree, out, kind, index, true, parent, options);
}

int me_resource_info(MeResTree* tree, MeIdentity* out, uint32_t kind, int32_t index, MeResource* parent) {
  if (!out) return ME_E_NULL;
  if (MeResNode* node = me_restree_node(tree, parent)) {
    MeResDirInfo info;
    // Answered from the directory alone: nothing is loaded and no count changes. A parent without
    // a directory answers as if the entry were missing.
    if (!node->dir || me_resdir_find_index(node->dir, &info, kind, index) != ME_OK) return ME_E_NOT_FOUND;
    *out = MeIdentity{info.id, me_hash_string(me_stream_url(parent->stream)), info.offset, 0};
    return ME_OK;
  }
  MeResource* loaded = nullptr;
  MeLoadOptions share{1};
  int status = me_resource_load_by_index(tree, &loaded, kind, index, parent, &share);
  if (status != ME_OK) return status;
  me_identity_copy(out, &loaded->identity);
  return me_resource_release(tree, loaded);
}

int me_resource_addref(MeResTree* tree, MeResource* resource) {
  if (!tree || !tree->root) return ME_E_NO_ROOT;
  MeResNode* node = me_restree_node(tree, resource);
  if (!node) return ME_E_NOT_IN_TREE;
  AddRef(node);
  return ME_OK;
}

int me_resource_release(MeResTree* tree, MeResource* resource) {
  if (!tree || !tree->root) return ME_E_NO_ROOT;
  MeResNode* node = me_restree_node(tree, resource);
  if (!node) return ME_E_NOT_IN_TREE;
  Release(node);
  return ME_OK;
}

// Answers -1 when the resource is not in the tree or has no directory, which is distinct from the
// count of a directory that exists.
int32_t me_resource_count(MeResTree* tree, MeResource* resource, uint32_t kind) {
  MeResNode* node = me_restree_node(tree, resource);
  if (!node || !node->dir) return -1;
  return me_resdir_count(node->dir, kind);
}

// Finds sources only, since any id other than -1 is turned away. A hit adds a reference that the
// caller must release.
int me_resource_find_loaded(MeResTree* tree, MeResource** out, const MeIdentity* identity) {
  if (!out || !identity) return ME_E_NULL;
  *out = nullptr;
  if (!tree || identity->id != -1) return ME_E_NOT_IN_TREE;
  MeResNode* node =
      Find(tree->root, [&](MeResNode* n) { return me_identity_equal(&n->resource->identity, identity) != 0; });
  if (!node) return ME_E_NOT_IN_TREE;
  AddRef(node);
  *out = node->resource;
  return ME_OK;
}

// Compares pointers over the whole tree without reading through the one passed in, so the cost
// grows with the number of nodes.
MeResNode* me_restree_node(MeResTree* tree, const MeResource* resource) {
  if (!tree || !resource) return nullptr;
  return Find(tree->root, [&](MeResNode* n) { return n->resource == resource; });
}

// Ignores the counts: resources still held by callers are freed as well and must not be used
// afterwards.
void me_restree_free(MeResTree* tree) {
  if (!tree) return;
  if (tree->root) DestroyNode(tree->root);
  if (tree->probes) {
    for (MeKeyedNode* k = tree->probes->head; k; k = k->next) me_free(k->item);
    me_keyed_free(tree->probes);
  }
  me_free(tree);
}
