// The skin reader: builds the game layer's nodes as it meets each start element of main.xml.
// Elements need not be closed, so only start elements count; names compare in any case.
#include <strings.h>

#include "platform/scene2d/CCLabelTTF.h"
#include "platform/scene2d/CCMenu.h"
#include "platform/scene2d/CCScale9Sprite.h"
#include "platform/scene2d/CCSpriteFrameCache.h"
#include "platform/scene2d/CCTextureCache.h"
#include "scene/game/CMGNoteButton.h"
#include "scene/game/CNoteButtonMenu.h"
#include "scene/game/GameHelpers.h"
#include "scene/game/NoteFallTime.h"
#include "scene/game/PlayView.h"
#include "scene/game/SkinValues.h"
#include "songs/SongInfo.h"

#include <GLES/gl.h>

using namespace cocos2d;

namespace {

// Fallback anchor for elements whose anchor attribute is missing or outside 1 to 5.
const CCPoint kCentre(0.5f, 0.5f);
constexpr int kKeyZOrder = 15;
constexpr int kDialogZOrder = 100;
constexpr int kSummaryWidth = 320;
constexpr int kPauseWidth = 300;
constexpr int kDialogHeight = 200;
// The stretchable middle of the dialog background; the border around it keeps its size. The
// rectangle has to fit inside the image, so the image needs at least 43 + 207 = 250 by 51 + 37 =
// 88 pixels.
const CCRect kDialogInsets(43, 51, 207, 37);

bool Is(const char* name, const char* expected) { return strcasecmp(name, expected) == 0; }

// Clamps opacity before the cast, because a GLubyte would wrap: 300 becomes 255 here instead of
// 44, and -5 becomes 0.
void ApplyLook(CCNode* node, const YXmlAttrA* attrs, int tag) {
  int opacity = ParseIntAttribute(attrs, "opacity", 255);
  node->setOpacity(static_cast<GLubyte>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
  if (ParseIntAttribute(attrs, "blendOneOne", 0) == 1) node->setBlendFunc(kCCBlendAdditive);
  // A missing tag arrives as -1 and is not set. Lane backgrounds already carry one tag per lane
  // from ReadPicture, and setting the shared tag here would make them indistinguishable.
  if (tag >= 0 && tag != kLaneBackgroundsTag) node->setTag(tag);
}

}  // namespace

// Nothing is put between the two parts, so m_skinFolder must already end in a slash.
std::string PlayView::SkinPath(const char* file) const { return m_skinFolder + file; }

// A section element only switches m_section, which then holds until the next section element,
// since end elements are ignored. The order of elements in the skin therefore decides which reader
// gets them. Unknown elements are skipped and the result is 1 in every case, so one bad element
// does not stop the reading.
int PlayView::OnStartElement(const char* name, const YXmlAttrA* attrs) {
  // Accepted in any section and leaves the section as it is. Sprite frames have to be loaded
  // before an element that uses them.
  if (Is(name, "plist")) {
    if (const char* file = FindXmlAttribute(attrs, "file"))
      CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(SkinPath(file).c_str());
    return 1;
  }
  if (Is(name, "Background")) return m_section = kSkinBackground, 1;
  if (Is(name, "NoteChannel")) return m_section = kSkinNotes, 1;
  if (Is(name, "button")) return m_section = kSkinButtons, 1;
  if (Is(name, "Status")) return m_section = kSkinStatus, 1;
  // The dialogs are built from this element's own attributes. The switch below has no case for
  // this section, so elements that follow are ignored until another section starts.
  if (Is(name, "SummaryDialog")) {
    m_section = kSkinSummary;
    ReadSummaryDialog(attrs);
    return 1;
  }
  switch (m_section) {
    case kSkinBackground: ReadPicture(attrs); break;
    case kSkinNotes: ReadNoteElement(name, attrs); break;
    case kSkinButtons: ReadButtonElement(name, attrs); break;
    case kSkinStatus: ReadStatusElement(name, attrs); break;
    default: break;
  }
  return 1;
}

// The element's name is not looked at: any element of the background section with a file becomes a
// picture. The kind is chosen in a fixed order, repeat first, then frame, then tag, so a picture
// with repeat="1" and a special tag is built as a plain repeated sprite.
void PlayView::ReadPicture(const YXmlAttrA* attrs) {
  const char* file = FindXmlAttribute(attrs, "file");
  if (file == nullptr) return;
  std::string path = SkinPath(file);
  int x = ParseCoordAttribute(attrs, "x", ScreenW(), 0);
  int y = ParseCoordAttribute(attrs, "y", ScreenH(), 0);
  int layer = ParseIntAttribute(attrs, "layer", 1);
  int tag = ParseIntAttribute(attrs, "tag", -1);
  int frames = ParseIntAttribute(attrs, "frame", 0);
  int repeat = ParseIntAttribute(attrs, "repeat", 0);
  int w = ParseIntAttribute(attrs, "w", 0);
  int h = ParseIntAttribute(attrs, "h", 0);
  CCPoint anchor = ParseAnchorAttribute(attrs, kCentre);
  float delay = ParseFloatAttribute(attrs, "delay", 1.0f);

  // Needs room for one sprite per lane and also for the four judge marks. Entries may be null when
  // a node could not be made; the last loop skips those.
  CCNode* made[kLaneCount] = {};
  int count = 0;
  if (repeat >= 1) {
    CCSprite* sprite = CCSprite::spriteWithFile(path.c_str(), CCRect(0, 0, w, h));
    if (sprite == nullptr) return;
    // With wrapping on, a rectangle larger than the image tiles it: w="480" over an image 64 wide
    // shows it 7.5 times. The setting belongs to the texture, so other sprites drawn from the same
    // texture get it too.
    if (repeat == 1 && sprite->getTexture() != nullptr)
      sprite->getTexture()->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    sprite->setPosition(CCPoint(x, y));
    addChild(sprite, layer);
    made[count++] = sprite;
  } else if (frames >= 2) {
    made[count++] = CreateFrameAnimation(this, path.c_str(), frames, x, y, layer, delay, anchor);
  } else if (tag == kTagJudgeMarks) {
    // Uses judgeY as it stands now, so a JudgePos read later does not move the marks. With judgeY
    // 100 they sit at 76, 88, 124 and 112.
    static const int kOffsets[] = {-24, -12, 24, 12};
    for (int offset : kOffsets)
      made[count++] = AddSpriteToParent(this, path.c_str(), 240, m_pool->Skin().judgeY + offset,
                                        layer, anchor);
  } else if (tag == kLaneBackgroundsTag) {
    // Tests for the attributes themselves, because w and y were parsed above with a fallback of 0,
    // which cannot be told from a given 0. Without them a lane is 50 wide and placed at the top of
    // the screen.
    int laneWidth = FindXmlAttribute(attrs, "w") != nullptr ? w : 50;
    int laneY = FindXmlAttribute(attrs, "y") != nullptr ? y : ScreenH();
    for (int lane = 0; lane < kLaneCount; ++lane) {
      CCSprite* sprite = AddSpriteToParent(this, path.c_str(), NotePool::LaneCentreX(lane, laneWidth),
                                           laneY, layer, anchor);
      if (sprite == nullptr) continue;
      sprite->setColor(ccc3(166, 166, 166));
      sprite->setTag(kLaneBackgroundsTag + lane);
      made[count++] = sprite;
    }
  } else if (tag == kTagProgressMarker) {
    // The element's x and y are ignored; the marker starts outside the screen.
    made[count++] = AddSpriteToParent(this, path.c_str(), -100, -100, layer, anchor);
  } else if (tag == kTagTitleLabel) {
    // The text starts empty in a fixed font. The file attribute is not used for it, but the
    // element still needs one to get past the check at the top.
    CCLabelTTF* label = CCLabelTTF::labelWithString("", "Arial", 20);
    if (label != nullptr) {
      label->setPosition(CCPoint(x, y));
      addChild(label, layer);
    }
    made[count++] = label;
  } else {
    made[count++] = AddSpriteToParent(this, path.c_str(), x, y, layer, anchor);
  }
  for (int i = 0; i < count; ++i)
    if (made[i] != nullptr) ApplyLook(made[i], attrs, tag);
}

// Called after either end of the distance changes, so SlidingStartPos and FallingEnd may come in
// any order. Example: slidingY 300 and fallingEndY 40 give 260.
void PlayView::UpdateFallDistance() {
  const NoteSkin& skin = m_pool->Skin();
  SetFallDistance(static_cast<float>(skin.slidingY - skin.fallingEndY));
}

// Writes straight into the pool's own skin through a reference, so m_pool must exist before any
// note element is read. Coordinates are resolved against the current screen size and are not
// recomputed here when that size changes.
void PlayView::ReadNoteElement(const char* name, const YXmlAttrA* attrs) {
  NoteSkin& skin = m_pool->Skin();
  const int w = ScreenW(), h = ScreenH();
  if (Is(name, "NoteImage")) {
    if (const char* compound = FindXmlAttribute(attrs, "CompoundFile")) {
      std::string path = SkinPath(compound);
      SetSkinFileName(skin.compoundImage, path.c_str());
      CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    }
    EmitterSettings emitter;
    // Each value goes both to the local settings for the emitter manager and to the skin, so the
    // two start out equal.
    emitter.gravity = skin.emitterGravity = ParseIntAttribute(attrs, "egravity", -150);
    emitter.speed = skin.emitterSpeed = ParseIntAttribute(attrs, "espeed", 90);
    emitter.life = skin.emitterLife = ParseIntAttribute(attrs, "elife", 7);
    if (const char* file = FindXmlAttribute(attrs, "file")) {
      std::string path = SkinPath(file);
      SetSkinFileName(skin.noteImage, path.c_str());
      m_pool->CreateNotePool(path.c_str());
    }
    if (const char* image = FindXmlAttribute(attrs, "emitter")) {
      std::string path = SkinPath(image);
      SetSkinFileName(skin.emitterImage, path.c_str());
      // Initialises the emitters only while the manager has no last index. A further NoteImage
      // still replaces the settings and image name in the skin, but does not initialise a manager
      // that has one.
      if (m_emitters.LastIndex() < 0) m_emitters.Init(path.c_str(), this, emitter);
    }
  } else if (Is(name, "SlidingStartPos")) {
    skin.slidingWidth = ParseIntAttribute(attrs, "w", 100);
    skin.slidingY = ParseCoordAttribute(attrs, "y", h, 100);
    skin.slidingScale = ParseFloatAttribute(attrs, "scale", 0.0f);
    skin.slidingEaseRate = ParseFloatAttribute(attrs, "easeinrate", 3.0f);
    UpdateFallDistance();
  } else if (Is(name, "FallingStart")) {
    // Also kept in m_activeLaneWidth, from which Activate elements without an x get their lane
    // centre. FallingStart must come before them, otherwise the width is still 0.
    skin.fallingWidth = m_activeLaneWidth = ParseIntAttribute(attrs, "w", 100);
    skin.fallingStartY = ParseCoordAttribute(attrs, "y", h, 100);
  } else if (Is(name, "FallingEnd")) {
    skin.fallingEndY = ParseCoordAttribute(attrs, "y", h, 100);
    UpdateFallDistance();
  } else if (Is(name, "JudgePos")) {
    skin.judgeY = ParseCoordAttribute(attrs, "y", h, 100);
  } else if (Is(name, "NoteExplode")) {
    if (const char* file = FindXmlAttribute(attrs, "file"))
      SetSkinFileName(skin.explodeImage, SkinPath(file).c_str());
    skin.explodeDelay = ParseFloatAttribute(attrs, "delay", 0.5f);
  } else if (Is(name, "Activate")) {
    // Lane ids count from 1 in the skin and from 0 in the code; a missing id means the first lane.
    int lane = ParseIntAttribute(attrs, "id", 1) - 1;
    const char* file = FindXmlAttribute(attrs, "file");
    if (lane < 0 || lane >= kLaneCount || file == nullptr) return;
    int x = ParseCoordAttribute(attrs, "x", w, -1);
    // -1 stands for a missing x. A written "-1" is not caught by this, since it means one pixel in
    // from the right edge: 479 on a screen 480 wide.
    if (x == -1) x = NotePool::LaneCentreX(lane, m_activeLaneWidth);
    int y = ParseCoordAttribute(attrs, "y", h, 0);
    CCSprite* sprite = AddSpriteToParent(this, SkinPath(file).c_str(), x, y,
                                         ParseIntAttribute(attrs, "layer", 1),
                                         ParseAnchorAttribute(attrs, kCentre));
    if (sprite == nullptr) return;
    // The old highlight goes only after its replacement exists, so a picture that fails to load
    // leaves the lane with the one it had.
    if (m_highlights[lane] != nullptr) m_highlights[lane]->removeFromParentAndCleanup(true);
    sprite->setIsVisible(false);
    sprite->setTag(lane);
    sprite->setBlendFunc(kCCBlendAdditive);
    m_highlights[lane] = sprite;
  }
}

void PlayView::ReadButtonElement(const char* name, const YXmlAttrA* attrs) {
  if (Is(name, "key")) {
    ReadKeys(attrs);
  } else if (Is(name, "close")) {
    const char* image = FindXmlAttribute(attrs, "normal");
    // The first close button that could be made is kept; later ones are ignored.
    if (image == nullptr || m_pauseButton != nullptr) return;
    m_pauseButton = CreateLabelledMenuItem(
        this, SkinPath(image).c_str(), CCRect(), nullptr, 0, this, menu_selector(PlayView::OnButton),
        ParseCoordAttribute(attrs, "x", ScreenW(), 50), ParseCoordAttribute(attrs, "y", ScreenH(), 50),
        ParseIntAttribute(attrs, "l", 3));
    if (m_pauseButton != nullptr) m_pauseButton->setTag(kTagPauseButton);
  }
}

// Creates every key before adding anything to the layer. If one fails, the method leaves with
// m_keyMenu still null, so no partial row appears and a later key element can try again. Once a
// menu exists, further key elements are ignored.
void PlayView::ReadKeys(const YXmlAttrA* attrs) {
  const char* normal = FindXmlAttribute(attrs, "normal");
  const char* down = FindXmlAttribute(attrs, "down");
  if (normal == nullptr || m_keyMenu != nullptr) return;
  if (down == nullptr) down = normal;
  m_keyRowY = ParseCoordAttribute(attrs, "y", ScreenH(), 100);
  // The count does not set how many keys are made, which is kLaneCount regardless. It only
  // switches the gaps: when it is missing or below 1, p1 to p4 are ignored and the keys touch.
  int count = ParseIntAttribute(attrs, "count", -1);
  int gaps[kLaneCount - 1] = {};
  static const char* const kGapNames[] = {"p1", "p2", "p3", "p4"};
  for (int i = 0; i < kLaneCount - 1; ++i)
    gaps[i] = count < 1 ? 0 : ParseIntAttribute(attrs, kGapNames[i], 0);

  CCMenuItem* keys[kLaneCount] = {};
  float row = 0;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    // Key images are numbered from 1, so "key%d.png" gives key1.png for lane 0. A name without a
    // number is shared by the whole row.
    std::string n = SkinPath(FormatImageName(normal, lane + 1).c_str());
    std::string d = SkinPath(FormatImageName(down, lane + 1).c_str());
    CMGNoteButton* key = CMGNoteButton::Create(n.c_str(), d.c_str(), nullptr, nullptr, nullptr);
    if (key == nullptr) return;
    key->SetOwner(this);
    key->setTag(lane);
    keys[lane] = key;
    // Sums the widths and the gaps between keys, so that the row can be centred afterwards.
    row += key->getContentSize().width + (lane > 0 ? gaps[lane - 1] : 0);
  }
  CNoteButtonMenu* menu = CNoteButtonMenu::CreateWithList(keys, kLaneCount);
  if (menu == nullptr) return;
  menu->setPosition(CCPoint(0, 0));
  addChild(menu, kKeyZOrder, kTagKeyMenu);
  m_keyMenu = menu;
  // Left edge of the centred row. Example: a row 316 wide on a 480 screen starts at 240 - 158 =
  // 82, and a first key 60 wide gets its centre at 112.
  float left = ScreenW() / 2.0f - row / 2;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    float width = keys[lane]->getContentSize().width;
    if (lane > 0) left += gaps[lane - 1];
    keys[lane]->setPosition(CCPoint(left + width / 2, m_keyRowY));
    left += width;
    std::string n = SkinPath(FormatImageName(normal, lane + 1).c_str());
    // A hidden copy of the key's picture lies exactly over each key for the intro. Its tag gives
    // the lane, and its user data is a plain pointer to the key, so the key must live as long as
    // that pointer is used.
    if (CCSprite* intro = AddSpriteToParent(this, n.c_str(), keys[lane]->getPosition().x,
                                            m_keyRowY, kKeyZOrder, kCentre)) {
      intro->setTag(kTagFirstIntroKey + lane);
      intro->setUserData(keys[lane]);
      intro->setIsVisible(false);
    }
  }
}

void PlayView::ReadStatusElement(const char* name, const YXmlAttrA* attrs) {
  const char* file = FindXmlAttribute(attrs, "file");
  if (file == nullptr) return;
  std::string path = SkinPath(file);
  int x = ParseCoordAttribute(attrs, "x", ScreenW(), 0);
  int y = ParseCoordAttribute(attrs, "y", ScreenH(), 0);
  int layer = ParseIntAttribute(attrs, "layer", 1);
  CCPoint anchor = ParseAnchorAttribute(attrs, kCentre);
  auto place = [&](CCNode* node) {
    node->setAnchorPoint(anchor);
    node->setPosition(CCPoint(x, y));
    addChild(node, layer);
  };
  // The order must match the values of NoteJudgement, because JudgementSprite indexes the array
  // with them.
  static const char* const kJudgementNames[] = {"great", "good", "bad", "miss"};
  for (int j = 0; j < 4; ++j) {
    if (!Is(name, kJudgementNames[j])) continue;
    CCSprite* sprite = AddSpriteToParent(this, path.c_str(), x, y, layer, anchor);
    if (sprite == nullptr) return;
    // Zero height keeps the sprite invisible until something scales it up.
    sprite->setScaleY(0);
    if (m_judgements[j] != nullptr) m_judgements[j]->removeFromParentAndCleanup(true);
    m_judgements[j] = sprite;
    // An x of 0, written or missing, marks the judgement as one that follows the lane; any other x
    // keeps this flag off.
    m_judgementFollowsLane[j] = x == 0;
    return;
  }
  if (Is(name, "comboscore") || Is(name, "score")) {
    CCLabelBMFont* label = CCLabelBMFont::labelWithString(" ", path.c_str());
    if (label == nullptr) return;
    place(label);
    if (Is(name, "score")) {
      m_scoreLabel = label;
    } else {
      label->setScale(0.2f);
      m_comboLabel = label;
    }
    return;
  }
  if (Is(name, "progress")) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    CCProgressTimer* bar = texture ? CCProgressTimer::progressWithTexture(texture) : nullptr;
    if (bar == nullptr) return;
    int type = ParseIntAttribute(attrs, "type", 0);
    // Values outside 0 to 5 fall back to 0 before the cast to the enum.
    if (type < 0 || type > 5) type = 0;
    bar->setType(static_cast<CCProgressTimerType>(type));
    place(bar);
    m_progress = bar;
    return;
  }
  // The order must match PlayDigit, which indexes m_digits; LeftScoreCool fills the slot for
  // perfect.
  static const char* const kDigitNames[] = {"LeftScoreComb", "LeftScoreGood", "LeftScoreBad",
                                            "LeftScoreMiss", "LeftScoreCool"};
  for (int d = 0; d < kDigitCount; ++d) {
    if (!Is(name, kDigitNames[d])) continue;
    int fw = ParseIntAttribute(attrs, "fontw", 10), fh = ParseIntAttribute(attrs, "fonth", 10);
    // Checked before the casts below, where a negative size would turn into a huge unsigned one.
    if (fw < 1 || fh < 1) return;
    CCLabelAtlas* label = CCLabelAtlas::labelWithString(d == kDigitMiss ? "0000" : "0", path.c_str(),
                                                        static_cast<unsigned>(fw),
                                                        static_cast<unsigned>(fh), '0');
    if (label == nullptr) return;
    place(label);
    m_digits[d] = label;
    return;
  }
}

// Builds a half-transparent layer of screen size with a centred panel and two buttons. The result
// is null only when the layer itself cannot be made; without the button texture the dialog comes
// back with no buttons, so callers must not count on finding them.
CCLayerColor* PlayView::MakeDialog(int width, const std::string& background,
                                   const std::string& button, int leftTag, unsigned leftText) {
  const int w = ScreenW(), h = ScreenH();
  CCLayerColor* dialog = CCLayerColor::layerWithColorWidthHeight(ccc4(0, 0, 0, 128), w, h);
  if (dialog == nullptr) return nullptr;
  // Parked one full screen height up. The children are placed relative to the dialog, so moving it
  // to y 0 centres the panel on the screen.
  dialog->setPosition(CCPoint(0, h));
  addChild(dialog, kDialogZOrder);
  if (CCScale9Sprite* back = CCScale9Sprite::spriteWithFile(background.c_str(), kDialogInsets)) {
    back->setContentSize(CCSize(width, kDialogHeight));
    back->setPosition(CCPoint(w / 2.0f, h / 2.0f));
    dialog->addChild(back);
  }
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(button.c_str());
  if (texture == nullptr) return dialog;
  CCSize size = texture->getContentSize();
  // Puts the buttons 4 pixels above the panel's bottom edge. Example: a screen 320 high and a
  // button 40 high give 60 + 4 + 20 = 84.
  float y = (h - kDialogHeight) / 2.0f + 4 + size.height / 2;
  // Splits the free width into three equal parts: left, between and right of the buttons. Example:
  // a panel 320 wide and buttons 120 wide leave 80, so the gap is 26.7 and each button's centre
  // lies 13.3 + 60 = 73.3 from the middle.
  float gap = (width - 2 * size.width) / 3;
  float offset = gap / 2 + size.width / 2;
  SEL_MenuHandler handler = menu_selector(PlayView::OnButton);
  if (CCMenuItem* left = CreateLabelledMenuItem(dialog, button.c_str(), CCRect(),
                                                GetStringByIdA(leftText).c_str(), 20, this, handler,
                                                w / 2.0f - offset, y, 1))
    left->setTag(leftTag);
  if (CCMenuItem* exit = CreateLabelledMenuItem(dialog, button.c_str(), CCRect(),
                                                GetStringByIdA(3027).c_str(), 20, this, handler,
                                                w / 2.0f + offset, y, 1))
    exit->setTag(kTagExitButton);
  return dialog;
}

// Makes both the summary and the pause dialog from the same background and button images. Once a
// summary dialog exists, a second element is ignored.
void PlayView::ReadSummaryDialog(const YXmlAttrA* attrs) {
  if (m_summaryDialog != nullptr) return;
  const char* background = FindXmlAttribute(attrs, "background");
  const char* button = FindXmlAttribute(attrs, "button");
  const char* font = FindXmlAttribute(attrs, "font");
  std::string back = SkinPath(background ? background : "");
  std::string knob = SkinPath(button ? button : "");
  const float w = ScreenW(), h = ScreenH();

  m_summaryDialog = MakeDialog(kSummaryWidth, back, knob, kTagRetryButton, 3029);
  if (m_summaryDialog != nullptr) {
    // The summary is hidden as well as parked above the screen; the pause dialog below stays off
    // screen by its position alone.
    m_summaryDialog->setIsVisible(false);
    if (CCLabelTTF* score = CCLabelTTF::labelWithString("", "Arial", 24)) {
      score->setPosition(CCPoint(w / 2, h / 2 + 50));
      // No member points to the summary's labels, so their tags are the way to find them again.
      m_summaryDialog->addChild(score, 1, kTagScoreLabel);
    }
    // Without a font there is no rating label, so looking up its tag can come back empty.
    if (font != nullptr)
      if (CCLabelBMFont* rating = CCLabelBMFont::labelWithString("", SkinPath(font).c_str())) {
        rating->setPosition(CCPoint(w / 2, h / 2 + 10));
        m_summaryDialog->addChild(rating, 1, kTagRatingLabel);
      }
    if (CCLabelTTF* counts = CCLabelTTF::labelWithString("", "Arial", 18)) {
      counts->setPosition(CCPoint(w / 2, h / 2 - 30));
      m_summaryDialog->addChild(counts, 1, kTagCountsLabel);
    }
  }
  m_pauseDialog = MakeDialog(kPauseWidth, back, knob, kTagContinueButton, 3028);
  if (m_pauseDialog != nullptr) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(knob.c_str());
    // Raises the question by the button's height: 40 puts it at h / 2 + 10. Without the texture
    // there are no buttons either, and it sits at h / 2 - 30.
    float buttonHeight = texture != nullptr ? texture->getContentSize().height : 0;
    if (CCLabelTTF* question = CCLabelTTF::labelWithString(GetStringByIdA(3026).c_str(), "Arial", 24)) {
      question->setPosition(CCPoint(w / 2, h / 2 + buttonHeight - 30));
      m_pauseDialog->addChild(question, 1);
    }
  }
}
