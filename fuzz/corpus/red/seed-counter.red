Q3.OE = 1 ; 
Q2.OE = 1 ; 
Q1.OE = 1 ; 
Q0.OE = 1 ; 
Q3.D = D3 & LD # !Q0 & Q3 & !LD & UP # !Q1 & Q3 & !LD & UP # !Q2 & Q3 & 
    !LD & UP # Q0 & Q1 & Q2 & !Q3 & !LD & UP # Q0 & Q3 & !LD & !UP # Q1 & 
    Q3 & !LD & !UP # Q2 & Q3 & !LD & !UP # !Q0 & !Q1 & !Q2 & !Q3 & !LD & 
    !UP ; 
Q2.D = D2 & LD # !Q0 & Q2 & !LD & UP # !Q1 & Q2 & !LD & UP # Q0 & Q1 & 
    !Q2 & !LD & UP # Q0 & Q2 & !LD & !UP # Q1 & Q2 & !LD & !UP # !Q0 & 
    !Q1 & !Q2 & !LD & !UP ; 
Q1.D = D1 & LD # !Q0 & Q1 & !LD & UP # Q0 & !Q1 & !LD & UP # Q0 & Q1 & 
    !LD & !UP # !Q0 & !Q1 & !LD & !UP ; 
Q0.D = D0 & LD # !Q0 & !LD ; 
TEST_VECTORS

(CLK LD UP D3 D2 D1 D0 Q3 Q2 Q1 Q0 )
C 1 1 1 1 0 1 H H L H 
C 0 1 0 0 0 0 H H H L 
C 0 1 0 0 0 0 H H H H 
C 0 1 0 0 0 0 L L L L 
C 0 1 0 0 0 0 L L L H 
C 0 0 0 0 0 0 L L L L 
C 0 0 0 0 0 0 H H H H 
C 1 0 0 1 1 0 L H H L 
C 0 0 0 0 0 0 L H L H 
