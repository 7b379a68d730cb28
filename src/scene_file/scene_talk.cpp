// Whom the scene's prompts appear on, the prompts, and the conversations they play.

#include <cstring>

#include "scene_file/scene_reading.h"
#include "scene_file/shown_text.h"

namespace {

// The game's own hold is 700 ms.
constexpr int64_t kDefaultHoldMs = 700;
// The game's speech lines number their variations from 1; none has many.
constexpr const FieldRule& kVariation = FieldOf(kLineFields, "variation");
// Both ends of a [low, high] pair are checked against these, so they keep to the range that the
// field table sets for variation.
constexpr auto kMinVariation = static_cast<int64_t>(kVariation.low);
constexpr auto kMaxVariation = static_cast<int64_t>(kVariation.high);

// Sets the talker's kind only once its model or character has been read successfully, so a faulty
// [talker] leaves TalkerKind::None, just as a missing one does. ReadTalk tells the two apart by
// looking for the key itself.
void ReadTalker(SceneReading& reading, const toml::table& root) {
  TalkDefinition& talk = reading.scratch->talk;
  talk.talker = TalkerKind::None;
  const toml::node* node = root.get("talker");
  // A scene may do without a talker; ReadTalk reports the lack only when there are prompts.
  if (!node) return;
  const Subject what = Describe("[talker]");
  const toml::table* table = AsTable(reading, *node, Describe("the scene"), "talker");
  if (!table) return;
  CheckKeys(reading, *table, what, kTalkerFields);
  const toml::node* model = table->get("model");
  const toml::node* character = table->get("character");
  if (model && character) {
    Error(reading, At(*character),
          "[talker] gives both a model and a character; the prompts appear on one or the other");
  } else if (model) {
    if (ReadHash(reading, *model, what, "model", &talk.talkerModelHash, &talk.talkerModel))
      talk.talker = TalkerKind::ByModel;
  } else if (character) {
    talk.talkerCharacter = FindCharacter(reading, *character, what, "character");
    // A negative index means no such character was found, and the kind then stays None.
    if (talk.talkerCharacter >= 0) talk.talker = TalkerKind::OwnCharacter;
  } else {
    Error(reading, At(*table),
          "[talker] says neither model (any ped of that model) nor character (the scene's own)");
  }
}

// Fills the line's variation only when the whole value is sound. For example, 3 gives lo = hi = 3
// with random off, and [2, 5] gives lo = 2, hi = 5 with random on; on false the line is left as it
// was.
bool ReadVariation(SceneReading& reading, const toml::node& node, const Subject& what,
                   ConversationLine* line) {
  int64_t lo = 0;
  int64_t hi = 0;
  if (node.is_integer()) {
    if (!ReadWhole(reading, node, what, kVariation, &lo)) return false;
    line->random = false;
    line->lo = line->hi = static_cast<int32_t>(lo);
    return true;
  }
  const toml::array* range = node.as_array();
  // The null test must come first: a node that is no array has no size to ask for, and the message
  // below words the two cases differently.
  if (!range || range->size() != 2) {
    Error(reading, At(node),
          "%s variation is %s, but it must be a number (fixed) or [low, high] (drawn each time)",
          what.text, range ? "a list of other than two numbers" : KindOf(node));
    return false;
  }
  // A single & reads both ends even when the first is bad, so one reading reports the faults of
  // both; && would stop at the first.
  const bool sound =
      ReadWhole(reading, *range->get(0), what, "variation low", kMinVariation, kMaxVariation, &lo) &
      ReadWhole(reading, *range->get(1), what, "variation high", kMinVariation, kMaxVariation, &hi);
  if (!sound) return false;
  // Equal ends pass: [4, 4] is a draw with one outcome.
  if (lo > hi) {
    Error(reading, At(node), "%s variation [%lld, %lld] runs downwards; write [low, high]",
          what.text, static_cast<long long>(lo), static_cast<long long>(hi));
    return false;
  }
  line->random = true;
  line->lo = static_cast<int32_t>(lo);
  line->hi = static_cast<int32_t>(hi);
  return true;
}

// Gives no result: faults go to the reading through Error, and ReadConversation counts the line
// either way.
void ReadLine(SceneReading& reading, const toml::node& node, const Subject& what,
              ConversationLine* line) {
  const toml::table* table = AsTable(reading, node, what, "");
  if (!table) return;
  CheckKeys(reading, *table, what, kLineFields);
  const toml::node* target = table->get("target");
  const toml::node* player = table->get("player");
  if (target && player) {
    Error(reading, At(*player), "%s has two speakers, target and player; a line has one",
          what.text);
    return;
  }
  if (!target && !player) {
    Error(reading, At(*table), "%s has no speaker: write target = \"LINE\" or player = \"LINE\"",
          what.text);
    return;
  }
  // Exactly one of target and player is set from here on, so testing target alone settles the
  // speaker, the node to read and the key named in messages.
  line->speaker = target ? Speaker::Target : Speaker::PlayerPed;
  ReadGameName(reading, target ? *target : *player, what, target ? "target" : "player",
               &line->lineName);
  if (const toml::node* variation = Required(reading, *table, what, kVariation))
    ReadVariation(reading, *variation, what, line);
}

// Reads the id before anything else, so that later messages can name the conversation by it; until
// then, and when the id is bad, they use its number, counted from 1.
void ReadConversation(SceneReading& reading, const toml::table& table, int index) {
  TalkDefinition& talk = reading.scratch->talk;
  ConversationDefinition& conversation = talk.conversations[index];
  Subject what = Describe("conversation %d", index + 1);
  char id[kMaxIdentifierBytes + 1] = {};
  if (const toml::node* node = Required(reading, table, what, FieldOf(kConversationFields, "id"))) {
    if (ReadIdentifier(reading, *node, what, "id", id)) {
      // Only earlier conversations are compared, so a repeated id is reported where it comes
      // again: if the first and third share one, the error stands at the third and names
      // conversation 1. Those without a stored id are passed over.
      for (int other = 0; other < index; ++other) {
        if (talk.conversations[other].id &&
            std::strcmp(ScratchText(reading, talk.conversations[other].id), id) == 0)
          Error(reading, At(*node), "%s id \"%s\" is already the id of conversation %d", what.text,
                id, other + 1);
      }
      conversation.id = StoreText(reading, At(*node), id, std::strlen(id));
      what = Describe("conversation \"%s\"", id);
    }
  }
  CheckKeys(reading, table, what, kConversationFields);
  // The default when closing_guard is absent or is no readable switch.
  conversation.ending = Ending::ClosingGuard;
  if (const toml::node* node = table.get("closing_guard")) {
    bool guard = true;
    if (ReadSwitch(reading, *node, what, "closing_guard", &guard))
      conversation.ending = guard ? Ending::ClosingGuard : Ending::Direct;
  }
  constexpr const FieldRule& kLines = FieldOf(kConversationFields, "lines");
  // Ties the field table's limit to the constant that bounds the loop below; changing one without
  // the other stops the build.
  static_assert(kLines.high == kMaxConversationLines, "a conversation's lines fit its definition");
  const toml::node* node = Required(reading, table, what, kLines);
  if (!node) return;
  const toml::array* lines = AsArray(reading, *node, what, "lines");
  if (!lines) return;
  if (lines->empty())
    Error(reading, At(*node), "%s has no lines; it needs at least one", what.text);
  for (size_t i = 0; i < lines->size(); ++i) {
    const toml::node& item = *lines->get(i);
    // Must come before lines[i] is touched, since it keeps i inside the definition's fixed array.
    if (!WithinLimit(reading, item, what, static_cast<int>(i), kMaxConversationLines, "lines"))
      break;
    ReadLine(reading, item, Describe("%s line %u", what.text, static_cast<unsigned>(i + 1)),
             &conversation.lines[i]);
    conversation.lineCount = static_cast<int32_t>(i + 1);
  }
}

void ReadPrompt(SceneReading& reading, const toml::table& table, int index) {
  TalkDefinition& talk = reading.scratch->talk;
  PromptDefinition& prompt = talk.prompts[index];
  const Subject what = Describe("prompt %d", index + 1);
  CheckKeys(reading, table, what, kPromptFields);
  constexpr const FieldRule& kLabel = FieldOf(kPromptFields, "label");
  if (const toml::node* node = Required(reading, table, what, kLabel))
    ReadPlayerText(reading, *node, what, kLabel, &prompt.label);
  if (const toml::node* node = Required(reading, table, what, FieldOf(kPromptFields, "control")))
    ReadControl(reading, *node, what, "control", &prompt.control);
  // Stands when hold_ms is absent. The value is read as 64 bits and narrowed below, so the field
  // rule's range has to fit uint32_t.
  int64_t holdMs = kDefaultHoldMs;
  constexpr const FieldRule& kHoldMs = FieldOf(kPromptFields, "hold_ms");
  if (const toml::node* node = table.get(kHoldMs.key))
    ReadWhole(reading, *node, what, kHoldMs, &holdMs);
  prompt.holdMs = static_cast<uint32_t>(holdMs);
  // Zero would mean the first conversation, so -1 marks a prompt that has none.
  prompt.conversation = -1;
  if (const toml::node* node =
          Required(reading, table, what, FieldOf(kPromptFields, "conversation")))
    prompt.conversation = FindConversation(reading, *node, what, "conversation");
}

}  // namespace

// The order matters: conversations are read and counted before the prompts, because each prompt
// looks up its conversation by id.
void ReadTalk(SceneReading& reading, const toml::table& root) {
  ReadTalker(reading, root);
  TalkDefinition& talk = reading.scratch->talk;
  talk.conversationCount = ReadTableList(
      reading, root, FieldOf(kSceneFields, "conversations"), "conversations", "conversation",
      [&](const toml::table& table, int i) { ReadConversation(reading, table, i); });
  talk.promptCount =
      ReadTableList(reading, root, FieldOf(kSceneFields, "prompts"), "prompts", "prompt",
                    [&](const toml::table& table, int i) { ReadPrompt(reading, table, i); });
  // Asking for the key as well keeps a [talker] that was present but faulty, and already reported,
  // from drawing a second error. A prompt count above zero means the prompts key exists, so it can
  // be dereferenced.
  if (talk.promptCount > 0 && talk.talker == TalkerKind::None && !root.get("talker"))
    Error(reading, At(*root.get("prompts")),
          "the scene has prompts but no [talker] to show them on");
}
